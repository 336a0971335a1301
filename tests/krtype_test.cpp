#include "krtype.h"

#include "krglmprint.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

KRVertice vertex(float x, float y, KRVertexType type = KRVertexType::None, std::uint64_t contour = 0)
{
    return KRVertice{glm::vec3(x, y, 0.0f), type, contour};
}

std::vector<glm::vec2> positions(const KRVerticeSet& set)
{
    std::vector<glm::vec2> out;
    for (const KRVertice& v : set)
        out.emplace_back(v.position.x, v.position.y);
    return out;
}

TEST(KRVertice, DefaultsAreNotANumberWithoutType)
{
    KRVertice v;
    EXPECT_TRUE(std::isnan(v.position.x) && std::isnan(v.position.y) && std::isnan(v.position.z));
    EXPECT_EQ(krVertexTypeWord(v.vertexType), "");
    EXPECT_EQ(v.contourIndex, 0u);
    KREdge e;
    EXPECT_TRUE(std::isnan(e.p1.x) && std::isnan(e.p2.y));
}

TEST(KRVertice, TypeWordsRoundTrip)
{
    for (const char* word : {"start", "end", "split", "merge", "regular", "convex", "dormant", "cross"}) {
        const KRVertexType type = krVertexTypeFromWord(word);
        EXPECT_NE(type, KRVertexType::None) << word;
        EXPECT_EQ(krVertexTypeWord(type), word);
    }
    EXPECT_EQ(krVertexTypeFromWord("Start"), KRVertexType::None);
    EXPECT_EQ(krVertexTypeFromWord(""), KRVertexType::None);
}

struct OrderCase {
    glm::vec2 a, b;
    bool sweepBefore, leftBefore;
};

TEST(KRVertice, SweepAndLeftPriorityOrders)
{
    const OrderCase cases[] = {
        {{0, 9}, {0, 5}, true, true},    // higher first / same x, higher first
        {{0, 5}, {3, 5}, true, true},    // same y: smaller x first
        {{3, 5}, {0, 5}, false, false},
        {{5, 1}, {0, 2}, false, false},  // lower and right
        {{0, 1}, {5, 2}, false, true},   // lower but left
        {{2, 2}, {2, 2}, false, false},  // same point: never before
    };
    for (const OrderCase& c : cases) {
        const KRVertice a = vertex(c.a.x, c.a.y), b = vertex(c.b.x, c.b.y);
        EXPECT_EQ(a < b, c.sweepBefore) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
        const KRLeftPriorityVertice la{a.position, a.vertexType, 0}, lb{b.position, b.vertexType, 0};
        EXPECT_EQ(la < lb, c.leftBefore) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
    }
}

TEST(KRVerticeSet, IteratesInSweepOrder)
{
    const KRVerticeSet set({vertex(0, 5), vertex(3, 5), vertex(1, 9)});
    EXPECT_EQ(positions(set), (std::vector<glm::vec2>{{1, 9}, {0, 5}, {3, 5}}));
    EXPECT_EQ(set.first().position.y, 9.0f);
}

TEST(KRVerticeSet, SamePositionIsOneElementAndFirstInsertedStays)
{
    KRVerticeSet set;
    EXPECT_TRUE(set.insert(vertex(10, 5, KRVertexType::Start, 1)));
    EXPECT_FALSE(set.insert(vertex(10, 5, KRVertexType::Cross, 2)));
    EXPECT_TRUE(set.insert(vertex(10, 6, KRVertexType::Cross)));
    ASSERT_EQ(set.size(), 2u);
    for (const KRVertice& v : set) {
        if (v.position.y == 5.0f) {
            EXPECT_EQ(v.vertexType, KRVertexType::Start);
            EXPECT_EQ(v.contourIndex, 1u);
        }
    }
    // z is ignored too
    EXPECT_FALSE(set.insert(KRVertice{glm::vec3(10, 5, -7), KRVertexType::End, 0}));

    EXPECT_TRUE(set.remove(vertex(10, 5, KRVertexType::Merge)));
    EXPECT_FALSE(set.remove(vertex(10, 5)));
    EXPECT_FALSE(set.contains(vertex(10, 5)));
    EXPECT_EQ(positions(set), (std::vector<glm::vec2>{{10, 6}}));
}

TEST(KRVerticeSet, ConstructionKeepsFirstOfEqualsAndRemoveFirstEmpties)
{
    KRVerticeSet set({vertex(1, 1, KRVertexType::Split), vertex(1, 1, KRVertexType::Cross), vertex(0, 0)});
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set.first().vertexType, KRVertexType::Split);
    set.removeFirst();
    EXPECT_EQ(positions(set), (std::vector<glm::vec2>{{0, 0}}));
    set.removeFirst();
    EXPECT_TRUE(set.empty());
    set.removeFirst();
    EXPECT_TRUE(set.empty());
}

} // namespace

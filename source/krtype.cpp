#include "krtype.h"

#include "krerror.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 9> kTypeWords{
    "", "start", "end", "split", "merge", "regular", "convex", "dormant", "cross"};

} // namespace

std::string_view krVertexTypeWord(KRVertexType type)
{
    return kTypeWords[static_cast<std::size_t>(type)];
}

KRVertexType krVertexTypeFromWord(std::string_view word)
{
    for (std::size_t i = 1; i < kTypeWords.size(); ++i) {
        if (kTypeWords[i] == word)
            return static_cast<KRVertexType>(i);
    }
    return KRVertexType::None;
}

KRVerticeSet::KRVerticeSet(const std::vector<KRVertice>& list)
{
    elements_.reserve(list.size());
    for (const KRVertice& vertex : list)
        insert(vertex);
}

bool KRVerticeSet::insert(const KRVertice& vertex)
{
    auto at = std::lower_bound(elements_.begin(), elements_.end(), vertex);
    if (at != elements_.end() && !(vertex < *at))
        return false;
    elements_.insert(at, vertex);
    return true;
}

bool KRVerticeSet::remove(const KRVertice& key)
{
    auto at = std::lower_bound(elements_.begin(), elements_.end(), key);
    if (at == elements_.end() || key < *at)
        return false;
    elements_.erase(at);
    return true;
}

bool KRVerticeSet::contains(const KRVertice& key) const
{
    auto at = std::lower_bound(elements_.begin(), elements_.end(), key);
    return at != elements_.end() && !(key < *at);
}

const KRVertice& KRVerticeSet::first() const
{
    if (elements_.empty())
        throw KRFatalError("KRVerticeSet::first: the vertex set is empty");
    return elements_.front();
}

void KRVerticeSet::removeFirst()
{
    if (!elements_.empty())
        elements_.erase(elements_.begin());
}

#include "krwordset.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// Compares two records of `length` code units by code unit.
int compareRecords(const char16_t* a, const char16_t* b, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

} // namespace

void KRWordSet::clear()
{
    store_ = std::u16string();
    groups_ = std::vector<Group>();
    size_ = 0;
}

void KRWordSet::build(std::u16string text, const std::vector<bool>& separators)
{
    clear();
    // First pass: how many words of each length.
    std::vector<std::size_t> counts;
    std::size_t letters = 0;
    std::size_t wordBegin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (separators[text[i]]) {
            const std::size_t length = i - wordBegin;
            if (length > 0) {
                if (length >= counts.size()) {
                    counts.resize(length + 1);
                }
                ++counts[length];
                letters += length;
            }
            wordBegin = i + 1;
        }
    }
    for (std::size_t length = 1; length < counts.size(); ++length) {
        if (counts[length] > 0) {
            groups_.push_back({length, 0, 0});
        }
    }
    std::vector<Group*> byLength(counts.size(), nullptr);
    std::size_t offset = 0;
    for (Group& g : groups_) {
        g.offset = offset;
        offset += g.length * counts[g.length];
        byLength[g.length] = &g;
    }

    // Second pass: each word goes behind the last of its length. Word lists
    // come sorted, so a group stays sorted and a repeated word is the one
    // just before it; a group that arrives out of order is sorted below.
    store_.resize(letters);
    std::vector<bool> unsorted(counts.size(), false);
    wordBegin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (separators[text[i]]) {
            const std::size_t length = i - wordBegin;
            if (length > 0) {
                Group& g = *byLength[length];
                char16_t* slot = store_.data() + g.offset + g.count * length;
                const char16_t* word = text.data() + wordBegin;
                const int order = g.count == 0 ? -1 : compareRecords(slot - length, word, length);
                if (order != 0) {
                    std::memcpy(slot, word, length * sizeof(char16_t));
                    ++g.count;
                }
                if (order > 0) {
                    unsorted[length] = true;
                }
            }
            wordBegin = i + 1;
        }
    }
    text = std::u16string();

    for (Group& g : groups_) {
        if (!unsorted[g.length]) {
            continue;
        }
        char16_t* records = store_.data() + g.offset;
        const std::size_t length = g.length;
        std::vector<std::size_t> order(g.count);
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return compareRecords(records + a * length, records + b * length, length) < 0;
        });
        std::u16string sorted;
        sorted.reserve(g.count * length);
        for (const std::size_t n : order) {
            const char16_t* word = records + n * length;
            if (sorted.empty() ||
                compareRecords(sorted.data() + sorted.size() - length, word, length) != 0) {
                sorted.append(word, length);
            }
        }
        std::copy(sorted.begin(), sorted.end(), records);
        g.count = sorted.size() / length;
    }

    // Close the gaps that repeated words left at the end of their groups.
    std::size_t to = 0;
    for (Group& g : groups_) {
        const std::size_t used = g.count * g.length;
        if (g.offset != to) {
            std::memmove(store_.data() + to, store_.data() + g.offset, used * sizeof(char16_t));
            g.offset = to;
        }
        to += used;
        size_ += g.count;
    }
    if (to != store_.size()) {
        store_.resize(to);
        store_.shrink_to_fit();
    }
}

const KRWordSet::Group* KRWordSet::group(std::size_t length) const
{
    const auto it = std::lower_bound(groups_.begin(), groups_.end(), length,
                                     [](const Group& g, std::size_t n) { return g.length < n; });
    return it != groups_.end() && it->length == length ? &*it : nullptr;
}

bool KRWordSet::contains(std::u16string_view word) const
{
    const Group* g = group(word.size());
    if (g == nullptr) {
        return false;
    }
    const char16_t* records = store_.data() + g->offset;
    std::size_t low = 0;
    std::size_t high = g->count;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const int order = compareRecords(records + middle * g->length, word.data(), g->length);
        if (order == 0) {
            return true;
        }
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return false;
}

std::size_t KRWordSet::countOfLength(std::size_t length) const
{
    const Group* g = group(length);
    return g == nullptr ? 0 : g->count;
}

std::u16string_view KRWordSet::wordOfLength(std::size_t length, std::size_t index) const
{
    const Group* g = group(length);
    if (g == nullptr || index >= g->count) {
        return {};
    }
    return std::u16string_view(store_.data() + g->offset + index * length, length);
}

KRWordSet::const_iterator KRWordSet::begin() const
{
    return const_iterator(&store_, &groups_, 0);
}

KRWordSet::const_iterator KRWordSet::end() const
{
    return const_iterator(&store_, &groups_, groups_.size());
}

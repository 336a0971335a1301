#include "krwordset.h"

#include "krutf8.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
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

std::vector<KRWordSet::Group*> KRWordSet::layOut(const std::vector<std::size_t>& counts, std::size_t letters)
{
    clear();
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
    // The store is written once from end to end: large ones go on huge
    // pages where the system offers them, which saves most page faults.
    store_.reserve(letters);
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    const auto from = (reinterpret_cast<std::uintptr_t>(store_.data()) + hugePage - 1) & ~(hugePage - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(store_.data() + letters)) & ~(hugePage - 1);
    if (to > from) {
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
#endif
    store_.resize(letters);
    return byLength;
}

void KRWordSet::keepWord(Group& g, std::vector<bool>& unsorted)
{
    // Word lists come sorted, so a group stays sorted and a repeated word is
    // the one just before it; a group that arrives out of order is sorted
    // by finish().
    const std::size_t length = g.length;
    const char16_t* word = store_.data() + g.offset + g.count * length;
    const int order = g.count == 0 ? -1 : compareRecords(word - length, word, length);
    if (order != 0) {
        ++g.count;
    }
    if (order > 0) {
        unsorted[length] = true;
    }
}

void KRWordSet::build(std::u16string text, const Separators& separators)
{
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
    const std::vector<Group*> byLength = layOut(counts, letters);

    // Second pass: each word goes behind the last of its length.
    std::vector<bool> unsorted(counts.size(), false);
    wordBegin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (separators[text[i]]) {
            const std::size_t length = i - wordBegin;
            if (length > 0) {
                Group& g = *byLength[length];
                std::memcpy(store_.data() + g.offset + g.count * length, text.data() + wordBegin,
                            length * sizeof(char16_t));
                keepWord(g, unsorted);
            }
            wordBegin = i + 1;
        }
    }
    text = std::u16string();
    finish(unsorted);
}

std::optional<std::size_t> KRWordSet::assignUtf8(std::string_view bytes, const Separators& separators)
{
    // Separators below 0x80 are single bytes, and no other byte of valid
    // UTF-8 decodes to them: the words are found in the bytes themselves.
    // Any other separator needs the decoded text.
    if (std::find(separators.begin() + 0x80, separators.end(), true) != separators.end()) {
        std::u16string text;
        if (const std::optional<std::size_t> badOffset = krDecodeUtf8(bytes, text)) {
            clear();
            return badOffset;
        }
        build(std::move(text), separators);
        return std::nullopt;
    }

    // Per byte: the code units it adds to its word (1 for a lead byte or
    // ASCII, 2 for a lead of four bytes, 0 for a continuation byte), or
    // `separator`. In valid text a word's sum is its decoded length.
    constexpr unsigned char separator = 0xFF;
    std::array<unsigned char, 256> kind{};
    for (std::size_t b = 0; b < kind.size(); ++b) {
        kind[b] = b < 0x80 ? (separators[b] ? separator : 1) : b < 0xC0 ? 0 : b < 0xF0 ? 1 : 2;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Calls run(begin, end, length) for every nonempty run of bytes that a
    // separator ends, `length` its code units, until run returns false.
    // `tail` is left where the bytes after the last such run begin.
    std::size_t tail = 0;
    const auto forEachRun = [&](auto&& run) {
        std::size_t length = 0;
        tail = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const unsigned char k = kind[data[i]];
            if (k != separator) {
                length += k;
                continue;
            }
            if (i > tail && !run(tail, i, length)) {
                return false;
            }
            tail = i + 1;
            length = 0;
        }
        return true;
    };

    // First pass: how many words of each length.
    std::vector<std::size_t> counts;
    std::size_t letters = 0;
    forEachRun([&](std::size_t, std::size_t, std::size_t length) {
        if (length > 0) {
            if (length >= counts.size()) {
                counts.resize(length + 1);
            }
            ++counts[length];
            letters += length;
        }
        return true;
    });
    const std::vector<Group*> byLength = layOut(counts, letters);

    // Second pass: each word is decoded straight behind the last of its
    // length. A word with an invalid sequence stops there; its decoded part
    // is never longer than the length counted for it. Bytes that make no
    // word (continuation bytes alone, what follows the last separator) are
    // checked all the same.
    std::optional<std::size_t> badOffset;
    std::u16string scratch;
    const auto decode = [&](std::size_t from, std::size_t to, char16_t* out) {
        std::size_t written = 0;
        if (const std::optional<std::size_t> bad = krDecodeUtf8(bytes.substr(from, to - from), out, written)) {
            badOffset = from + *bad;
        }
        return !badOffset;
    };
    const auto check = [&](std::size_t from, std::size_t to) {
        scratch.resize(to - from);
        return decode(from, to, scratch.data());
    };
    std::vector<bool> unsorted(counts.size(), false);
    const bool whole = forEachRun([&](std::size_t begin, std::size_t end, std::size_t length) {
        if (length == 0) {
            return check(begin, end);
        }
        Group& g = *byLength[length];
        if (!decode(begin, end, store_.data() + g.offset + g.count * length)) {
            return false;
        }
        keepWord(g, unsorted);
        return true;
    });
    if (!whole || !check(tail, bytes.size())) {
        clear();
        return badOffset;
    }
    finish(unsorted);
    return std::nullopt;
}

void KRWordSet::finish(const std::vector<bool>& unsorted)
{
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

#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A set of words (16-bit code units) read from one text. The words are kept
// flat, grouped by length: all words of one length lie side by side without
// separators, sorted, so a word is found by a binary search among the words
// of its length and the i-th word of a length is found at once. The memory
// is the letters of the distinct words plus one entry per length.
class KRWordSet {
public:
    class const_iterator;

    KRWordSet() = default;

    // A separator test asked once for every 16-bit code unit:
    // table[c] tells whether c separates.
    using Separators = std::vector<bool>;
    template <class IsSeparator>
    static Separators separatorTable(IsSeparator isSeparator);

    // Replaces the words with those of `text`: every run of code units that
    // ends at a separator (a code unit for which `isSeparator` is true) is a
    // word; runs of separators separate once; what follows the last
    // separator is no word. Duplicates count once.
    template <class IsSeparator>
    void assign(std::u16string text, IsSeparator isSeparator)
    {
        build(std::move(text), separatorTable(isSeparator));
    }

    // The same from UTF-8 text, decoded as krDecodeUtf8 does. Returns the
    // byte offset of the first invalid sequence (the set is then empty), or
    // nothing when all of `bytes` is valid.
    std::optional<std::size_t> assignUtf8(std::string_view bytes, const Separators& separators);

    bool contains(std::u16string_view word) const;
    std::size_t count(std::u16string_view word) const { return contains(word) ? 1 : 0; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // How many words have `length` code units.
    std::size_t countOfLength(std::size_t length) const;
    // The word number `index` (0 .. countOfLength(length) - 1) of that
    // length, in code-unit order.
    std::u16string_view wordOfLength(std::size_t length, std::size_t index) const;

    // All words, shorter ones first, each length in code-unit order.
    const_iterator begin() const;
    const_iterator end() const;

    // Removes every word and frees the memory.
    void clear();

private:
    // The words of one length: `count` records of `length` code units from
    // `offset` in the store.
    struct Group {
        std::size_t length;
        std::size_t offset;
        std::size_t count;
    };

    // Builds the groups from `text`.
    void build(std::u16string text, const Separators& separators);
    // Lays the groups out in the store for counts[length] words of each
    // length; returns the group of each length (none for absent lengths).
    std::vector<Group*> layOut(const std::vector<std::size_t>& counts, std::size_t letters);
    // Takes the word just written at the end of `g` unless it repeats the
    // one before it; notes a group that is out of order.
    void keepWord(Group& g, std::vector<bool>& unsorted);
    // Sorts the groups that came out of order and closes the gaps that
    // repeated words left.
    void finish(const std::vector<bool>& unsorted);
    const Group* group(std::size_t length) const;

    std::u16string store_;
    std::vector<Group> groups_;  // by increasing length, none empty
    std::size_t size_ = 0;
};

class KRWordSet::const_iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::u16string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::u16string_view*;
    using reference = std::u16string_view;

    const_iterator() = default;
    std::u16string_view operator*() const
    {
        const Group& g = (*groups_)[group_];
        return std::u16string_view(store_->data() + g.offset + index_ * g.length, g.length);
    }
    const_iterator& operator++()
    {
        if (++index_ == (*groups_)[group_].count) {
            index_ = 0;
            ++group_;
        }
        return *this;
    }
    const_iterator operator++(int)
    {
        const_iterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const const_iterator& other) const { return group_ == other.group_ && index_ == other.index_; }

private:
    friend class KRWordSet;
    const_iterator(const std::u16string* store, const std::vector<Group>* groups, std::size_t group)
        : store_(store), groups_(groups), group_(group)
    {
    }

    const std::u16string* store_ = nullptr;
    const std::vector<Group>* groups_ = nullptr;
    std::size_t group_ = 0;
    std::size_t index_ = 0;
};

template <class IsSeparator>
KRWordSet::Separators KRWordSet::separatorTable(IsSeparator isSeparator)
{
    Separators separators(0x10000);
    for (std::uint32_t c = 0; c < separators.size(); ++c) {
        separators[c] = isSeparator(static_cast<char16_t>(c));
    }
    return separators;
}

#pragma once

#include <cstddef>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

// A hash set of words (16-bit code units) read from one text. The set keeps
// the text and its elements are views into it; its nodes come from one
// growing store, so filling it with hundreds of thousands of words costs few
// allocations and a walk over all words stays close in memory.
class KRWordSet {
public:
    using Words = std::pmr::unordered_set<std::u16string_view>;
    using const_iterator = Words::const_iterator;

    KRWordSet() { words_.emplace(&store_); }
    // The elements point into the set's own text.
    KRWordSet(const KRWordSet&) = delete;
    KRWordSet& operator=(const KRWordSet&) = delete;

    // Replaces the words with those of `text`: every run of code units that
    // ends at a separator (a code unit for which `isSeparator` is true) is a
    // word; runs of separators separate once; what follows the last
    // separator is no word. Duplicates count once.
    template <class IsSeparator>
    void assign(std::u16string text, IsSeparator isSeparator);

    bool contains(std::u16string_view word) const { return words_->contains(word); }
    std::size_t count(std::u16string_view word) const { return words_->count(word); }
    std::size_t size() const { return words_->size(); }
    bool empty() const { return words_->empty(); }
    const_iterator begin() const { return words_->begin(); }
    const_iterator end() const { return words_->end(); }

    // Removes every word and frees the memory.
    void clear();

private:
    std::pmr::monotonic_buffer_resource store_;
    std::optional<Words> words_;
    std::u16string text_;
};

template <class IsSeparator>
void KRWordSet::assign(std::u16string text, IsSeparator isSeparator)
{
    clear();
    text_ = std::move(text);
    const std::u16string_view all(text_);
    std::size_t separators = 0;
    for (const char16_t c : all) {
        separators += c == u'\n';
    }
    words_->reserve(separators + 1);
    std::size_t wordBegin = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (isSeparator(all[i])) {
            if (i > wordBegin) {
                words_->insert(all.substr(wordBegin, i - wordBegin));
            }
            wordBegin = i + 1;
        }
    }
}

#include "krwordset.h"

void KRWordSet::clear()
{
    words_.reset();
    store_.release();
    text_ = std::u16string();
    words_.emplace(&store_);
}

/*
 * Keeps two replaceable callbacks through which lower windows reach the Options dialog without
 * depending on it. Until an opener is set, requests to open simply return false.
 */
#include "main/OptionsOpener.h"

namespace
{

TOptionsOpener& OptionsOpenerInstance()
{
    static TOptionsOpener opener;
    return opener;
}

TOptionsPageOfRecordType& PageOfRecordTypeInstance()
{
    static TOptionsPageOfRecordType pageOfRecordType;
    return pageOfRecordType;
}

} // namespace

void SetOptionsOpener(TOptionsOpener opener, TOptionsPageOfRecordType pageOfRecordType)
{
    OptionsOpenerInstance() = std::move(opener);
    PageOfRecordTypeInstance() = std::move(pageOfRecordType);
}

bool HasOptionsOpener()
{
    return static_cast<bool>(OptionsOpenerInstance());
}

bool OpenOptions(int pageIndex, QWidget* control)
{
    const TOptionsOpener& opener = OptionsOpenerInstance();
    return opener && opener(pageIndex, control);
}

bool OpenOptionsForRecordType(int infoTypeID, QWidget* control)
{
    const TOptionsPageOfRecordType& pageOf = PageOfRecordTypeInstance();
    // Calling an empty std::function throws, so the mapping is tested first; without it the result
    // is false even when an opener is set.
    return pageOf && OpenOptions(pageOf(infoTypeID), control);
}

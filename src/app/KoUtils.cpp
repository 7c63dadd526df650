/*
 * Gives the program its title, answers whether it is locked while minimised, and maps the priority
 * numbers 0 to 4 to names and pictures and back from text. The lock answer passes through one
 * shared function object: the setter replaces it and each question calls it anew. ParsePriority
 * relies on GetPriorityName, so the texts it accepts change with the current language.
 */
#include "KoUtils.h"

#include "AppInfo.h"
#include "Exception.h"
#include "ImagesStore.h"
#include "KoMultiLang.h"
#include "qrUtils.h"

namespace
{

TKoUtils::TLockedQuery& LockedQuery()
{
    static TKoUtils::TLockedQuery query;
    return query;
}

} // namespace

bool TKoUtils::IsLockedWhileMinimized()
{
    // Calling an empty std::function throws, so its presence is tested first; without one the
    // answer is false.
    return LockedQuery() && LockedQuery()();
}

void TKoUtils::SetLockedWhileMinimizedQuery(TLockedQuery query)
{
    LockedQuery() = std::move(query);
}

void SetApplicationTitle()
{
    TqrApplication::SetTitle(TAppInfo::GetProductName());
}

QString TPriorityUtils::GetPriorityName(int priority)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    switch (priority) {
    case Lowest:
        return texts.GetLowestPriorityName();
    case Low:
        return texts.GetLowPriorityName();
    case Normal:
        return texts.GetNormalPriorityName();
    case High:
        return texts.GetHighPriorityName();
    case Highest:
        return texts.GetHighestPriorityName();
    }
    QR_ASSERT(false && "priority outside 0 to 4");
    return {};
}

int TPriorityUtils::GetPriorityImageIndex(int priority)
{
    switch (priority) {
    case Lowest:
        return TImagesStore::GetLowestPriorityImageIndex();
    case Low:
        return TImagesStore::GetLowPriorityImageIndex();
    case Normal:
        return TImagesStore::GetNormalPriorityImageIndex();
    case High:
        return TImagesStore::GetHighPriorityImageIndex();
    case Highest:
        return TImagesStore::GetHighestPriorityImageIndex();
    }
    QR_ASSERT(false && "priority outside 0 to 4");
    return TImagesStore::NoImage;
}

int TPriorityUtils::ParsePriority(const QString& text)
{
    // Tested in this order so that "Lowest" is not taken for "Low", nor "Highest" for "High".
    constexpr std::pair<int, const char*> candidates[]
        = {{Lowest, "Lowest"}, {Low, "Low"}, {Highest, "Highest"}, {High, "High"}};
    for (const auto& [priority, englishWord] : candidates) {
        // "Very High" gives High, 3, through the English word in any language, while "very high"
        // gives Normal unless it equals a name in the current language.
        if (text.compare(GetPriorityName(priority), Qt::CaseInsensitive) == 0
            || text.contains(QLatin1String(englishWord), Qt::CaseSensitive))
            return priority;
    }
    return Normal;
}

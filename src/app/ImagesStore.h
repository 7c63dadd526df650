#pragma once

#include <iterator>

enum class TDiaryIconKind : int;

// Fixed positions of the pictures that code (rather than a window's design) names in the shared
// small image list; the pictures themselves are held by the image store window. Kept apart from that
// window so that the record model can name its pictures without the user interface.
class TImagesStore
{
public:
    // No picture at all.
    static constexpr int NoImage = -1;

    // Record types: the type's picture, also that of its all-records node, selected or not.
    static constexpr int GetContactImageIndex() { return 21; }
    static constexpr int GetEventImageIndex() { return 26; }
    static constexpr int GetTaskImageIndex() { return 27; }
    static constexpr int GetDiaryImageIndex() { return 25; }
    static constexpr int GetNoteImageIndex() { return 36; }
    static constexpr int GetStickyNoteImageIndex() { return 45; }
    static constexpr int GetPasswordImageIndex() { return 37; }
    static constexpr int GetSoftwareRegCodeImageIndex() { return 46; }
    static constexpr int GetEmailAccountImageIndex() { return 47; }
    static constexpr int GetFtpAccountImageIndex() { return 48; }
    static constexpr int GetFavoriteImageIndex() { return 39; }

    // Group trees.
    static constexpr int GetDeletedInfosImageIndex() { return 20; }
    static constexpr int GetFoldersRootImageIndex() { return 43; }
    static constexpr int GetFolderImageIndex() { return 18; }
    static constexpr int GetOpenFolderImageIndex() { return 19; }

    // Work pages, and the default picture of an options page.
    static constexpr int GetTodayPageImageIndex() { return 35; }
    static constexpr int GetCalendarPageImageIndex() { return 24; }
    static constexpr int GetAttachmentImageIndex() { return 70; }
    static constexpr int GetAdvancedFindImageIndex() { return 44; }
    static constexpr int GetRecycleBinImageIndex() { return 20; }
    static constexpr int GetOptionsImageIndex() { return 43; }

    // Priorities; Normal has no picture.
    static constexpr int GetLowestPriorityImageIndex() { return 79; }
    static constexpr int GetLowPriorityImageIndex() { return 66; }
    static constexpr int GetNormalPriorityImageIndex() { return NoImage; }
    static constexpr int GetHighPriorityImageIndex() { return 65; }
    static constexpr int GetHighestPriorityImageIndex() { return 78; }

    // A diary mood; General and an invalid kind have no picture. Cloudy stands after partly cloudy
    // in the list.
    static constexpr int GetDiaryIconImageIndex(TDiaryIconKind kind)
    {
        constexpr int moods[] = {NoImage, 54, 53, 55, 56, 57, 58, 59, 60, 61, 62, 63};
        const int number = static_cast<int>(kind);
        return number >= 0 && number < int(std::size(moods)) ? moods[number] : NoImage;
    }
};

// Positions in the scheduler's own picture list.
class TSchedulerImagesStore
{
public:
    static constexpr int GetDefaultImageIndex() { return 0; }
};

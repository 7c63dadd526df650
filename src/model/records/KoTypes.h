#pragma once

#include "FileOptionKinds.h"
#include "qrUtils.h"

// Small types shared by the record classes and the list pages that show them.

// Whether typing in a list page moves to the first match or filters the list down to the matches.
enum TLocateOrFilterType { loftLocate = 0, loftFilter = 1 };
// The diary's view kind and the groups' sort kind are those the per-file options store
// (FileOptionKinds.h).

// The record set a list page shows, as C_ViewSettingType stores it. Search results show neither
// details nor comment until the user switches them on.
enum TViewSettingType { vstAllRecords = 0, vstDeletedRecords = 1, vstFolder = 2, vstSearchResult = 3 };

// The default general layout of a record type's list page.
struct TGeneralViewSettingRec {
    bool AllowToggleShowDetails = true;
    bool ShowDetails = false;
    bool ShowDetailsAtLeft = true;
    bool AllowToggleShowComment = true;
    bool ShowComment = false;
    double DetailsCommentHeightPercent = 25.0;
    double CommentWidthPercent = 50.0;
    bool AllowSetShowDetailsFieldRange = true;
    int ShowDetailsFieldRange = 0;
    // The main window offers its locate-or-filter box on the page. It belongs to the record type,
    // so the stored general setting does not carry it.
    bool AllowLocateOrFilter = false;
    TLocateOrFilterType LocateOrFilterType = loftLocate;
};

// Priorities run from 0 (Lowest) to 4 (Highest), 2 being Normal.
inline constexpr int kNormalPriority = 2;

// True for 0 to 4; the value is taken as one signed byte, as the priority column stores it.
bool IsValidPriority(int value);

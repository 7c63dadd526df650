#pragma once

#include <QString>

class TViewSetting;

// Copies a list page's view setting to other views of its record type, and resets it. Each copy
// opens the target T_ViewSetting row (a new one when it is missing), takes the current grid and
// general setting as XML and saves it; a database error passes on, the copies made before it stay.
class TViewSettingManager
{
public:
    explicit TViewSettingManager(TViewSetting& viewSetting);

    // To the group view of every subgroup of the current view's group, depth first.
    void ApplyToAllSubFoldersViews();
    // To the view of every group of the record type and to its all-records, recycle-bin and
    // search-result views, except the current view itself.
    void ApplyToAllCongenerViews();
    // The designed grid setting and the record class's default general setting, saved.
    void RestoreDefault(const QString& defaultGridSettingXml);

private:
    void CopyTo(int type, int folderID, const QString& gridXml, const QString& generalXml) const;
    void CopyToSubFolders(int parentID, const QString& gridXml, const QString& generalXml) const;

    TViewSetting& viewSetting_;
};

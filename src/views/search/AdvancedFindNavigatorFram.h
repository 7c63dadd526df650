#pragma once

#include "OptionsNotificationMgr.h"
#include "lists/InfoViewFieldInfo.h"
#include "main/WorkPageNavigatorFrm.h"
#include "qrMultiLang.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TInfoClass;

// The navigator of the "Search" panel: which record type to search, and in which groups. It shows
// the type's list page in search mode and supplies the group part of the page's search condition.
class TAdvancedFindNavigatorFrame : public TWorkPageNavigatorFrame,
                                    public IFindInfoFoldersConditionInfo,
                                    public ILanguageChangeListener
{
    Q_OBJECT

public:
    // Posted to itself when the page refused to be left: the previous record type is chosen again.
    static constexpr int kReselectMessage = 3999;

    explicit TAdvancedFindNavigatorFrame(QWidget* owner = nullptr);
    ~TAdvancedFindNavigatorFrame() override;

    // ---- IFindInfoFoldersConditionInfo
    // The ticked groups, and with "Include su&bgroups" every group below a ticked one.
    QList<int> GetFolderIDs() const;
    bool GetIncludeSubFolders() const;
    QString GetFoldersCondition() const override;

    // ---- IWorkPageShower: the search page kind only; the null integer keeps the type chosen.
    void ShowWorkPage(TWorkPageKind kind, int infoTypeID) override;
    void GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const override;
    // ---- IWorkPageNavigator
    void Activate() override;

    void LanguageChanged() override;

    QComboBox* InfoTypeCombo() const { return cbInfoType; }
    QTreeWidget* FolderTree() const { return tvFolders; }

protected:
    bool event(QEvent* event) override;

private:
    const TInfoClass* CurrentClass() const;
    void FillInfoTypes();
    void InfoTypeChanged();
    void LoadFolders();
    void UpdateEnabling();
    void OptionsChanged(TOptionsChangedFlags flags);

    int lastInfoTypeIndex_ = 0;
    QString leaveRefusedMessage_;

    QComboBox* cbInfoType;
    QRadioButton* rbAny;
    QRadioButton* rbMemberOf;
    QTreeWidget* tvFolders;
    QCheckBox* cbIncludeSubFolders;
    QPushButton* lblCustomizeCurrView;
};

// Registers the navigator of the search panel.
void RegisterAdvancedFindModule();

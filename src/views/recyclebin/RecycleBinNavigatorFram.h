#pragma once

#include "main/WorkPageNavigatorFrm.h"
#include "qrMultiLang.h"

class QAction;
class QPushButton;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TInfoClass;

// The navigator of the "Recycle Bin" panel: one node per record type; choosing one shows that type's
// list page with its records in the recycle bin. Its popup menu empties the chosen type's bin.
class TRecycleBinNavigatorFrame : public TWorkPageNavigatorFrame, public ILanguageChangeListener
{
    Q_OBJECT

public:
    explicit TRecycleBinNavigatorFrame(QWidget* owner = nullptr);
    ~TRecycleBinNavigatorFrame() override;

    // ---- IWorkPageShower: the recycle-bin page kind only; the null integer keeps the type chosen.
    void ShowWorkPage(TWorkPageKind kind, int infoTypeID) override;
    void GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const override;
    // ---- IWorkPageNavigator: without a chosen node the first (contacts) is chosen.
    void Activate() override;

    void LanguageChanged() override;

    // After asking: removes the chosen type's records in the recycle bin for good and reloads the
    // page. An error is shown and nothing is removed.
    void EmptyDeletedInfos();

    QTreeWidget* InfoTypeTree() const { return tvInfoTypes; }
    QAction* EmptyAction() const { return actEmptyDeletedInfos; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NodeChanged();
    const TInfoClass* SelectedClass() const;

    QTreeWidget* tvInfoTypes;
    QMenu* pmInfoTypes;
    QAction* actEmptyDeletedInfos;
    QPushButton* lblCustomizeCurrView;
};

// Registers the navigator of the recycle-bin panel and the main window's "Empty &Recycle Bin".
void RegisterRecycleBinModule();

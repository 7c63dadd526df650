#pragma once

#include "DataSource.h"
#include "OptionsNotificationMgr.h"
#include "lists/InfoCommentFrm.h"
#include "qrMultiLang.h"

#include <QPointer>

class QLabel;
class QWidget;
class TEditInfoAssociatedInfosFrame;
class TqrDBComboBox;
class TqrDBEdit;
class TqrDBRichViewEdit;

// The body of a diary entry: the day as a heading, the icon, the title, the rich content and the linked
// records. The diary editor shows it, and the diary list shows the focused entry in it.
class TEditDiaryFrame : public TInfoCommentFrame, public ILanguageChangeListener
{
    Q_OBJECT

public:
    explicit TEditDiaryFrame(QWidget* owner = nullptr);
    ~TEditDiaryFrame() override;

    // The entry shown, or none; a record that is not a diary entry is an assertion failure. The
    // controls follow the entry's row, and the heading its day.
    void SetRecord(TInfoObject* record) override;
    // The list's rows: without an entry the controls show the list's current row, if any comes.
    void SetDataSource(TDataSource* source) override { listSource_ = source; }
    void CommitEdit() override;
    void LanguageChanged() override;

    // The hotkey markers go from the labels, as the list shows the frame without a keyboard road.
    void RemoveHotkeyMarkers();
    void UpdateDayInfo();
    // The settings' diary font, or the menu font, for text typed into the content.
    void ApplyDiaryFont();

    QWidget* pnlDayInfo;
    QLabel* lblWeekYearMonthDayInfo;
    QLabel* lblWeekNumDayNumInfo;
    QWidget* pnlDiaryInfo;
    TqrDBComboBox* cbIconKind;
    QLabel* lblTitle;
    TqrDBEdit* edtTitle;
    TqrDBRichViewEdit* edtContent;
    TEditInfoAssociatedInfosFrame* fraContactsCategories;
    TDataSource* dsDiary;

private:
    void FillIconKinds();
    void DataChanged(TField* field);
    void OptionsChanged(TOptionsChangedFlags flags);

    QPointer<TDataSource> listSource_;
    bool hotkeyMarkersRemoved_ = false;
};

#pragma once

#include "editors/RecurrenceSettingFram.h"

#include <QObject>
#include <QtGlobal>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QTabWidget;
class TDataSource;
class TEventTaskAttachmentFrame;
class TqrDBRichViewEdit;

// The pieces the event and task editors share: controls made with their component names (the
// language manager translates by them), the reminder's lead time, the panels and pages alike in both.
class TEventTaskEditorParts
{
public:
    static QLabel* NewLabel(QWidget* parent, const char* name, const char* text, QWidget* buddy = nullptr);
    template <class TControl> static TControl* NewControl(QWidget* parent, const char* name)
    {
        auto* control = new TControl(parent);
        control->setObjectName(QLatin1String(name));
        return control;
    }
    // An editable combo whose typed text is not added to its list.
    static QComboBox* NewEditableCombo(QWidget* parent, const char* name, int minimumWidth);
    static void MakeBold(QLabel& label);
    // The reminder's amount: up to five digits typed or picked.
    static QComboBox* NewLeadTimeAmountCombo(QWidget* parent);
    // Lets an editable combo take one to five digits and nothing else.
    static void AcceptAmountDigitsOnly(QComboBox& combo);

    // Shows the minutes in the largest unit they fill exactly, with the unit's amount list (0 included).
    static void ShowLeadTime(QComboBox& amount, QComboBox& unit, qint64 minutes);
    // The amount in the unit as minutes; an amount that is no number, or negative, counts as 0.
    static qint64 ReadLeadTime(const QComboBox& amount, const QComboBox& unit);
    // The amount list of the selected unit with the unit's default amount.
    static void ResetLeadTimeAmount(QComboBox& amount, const QComboBox& unit);

    // "Recurrence:" and the rule's text, at the top of the general page.
    struct TRecurrenceInfoPanel {
        QWidget* Panel;
        QLabel* Title;
        QLabel* Text;
    };
    static TRecurrenceInfoPanel NewRecurrenceInfoPanel(QWidget* parent);
    // A panel holding one bold label under the recurrence panel; hidden, it keeps its place.
    static QWidget* NewNoticePanel(QWidget* parent, const char* panelName, QLabel* label);
    // The line "sepInfo" below the notices; hidden, it keeps its place.
    static QFrame* NewInfoSeparator(QWidget* parent);
    // A widget that keeps its room in the layout while hidden.
    static void KeepPlaceWhenHidden(QWidget& widget);
    // The rule text as wide as its panel allows, 8 pixels kept free at the right.
    static void LayoutRecurrenceInfo(const TRecurrenceInfoPanel& panel);

    // The Attachments, Recurrence and Comment pages, built into the pages given.
    struct TPages {
        TEventTaskAttachmentFrame* Attachments;
        QCheckBox* RecurrenceFlag;
        QWidget* RecurrenceSetting;
        TqrDBRichViewEdit* Comment;
    };
    static TPages BuildPages(QWidget& attachments, QWidget& recurrence, QWidget& comment,
        const char* recursCaption, TDataSource* commentSource);

    // The recurrence frame made in its host with the page's screen updates held until it is loaded.
    static TRecurrenceSettingFrame* NewRecurrenceFrame(QWidget& page, QWidget& host,
        TRecurrenceSettingFrame::TEditMode mode, const std::function<void(TRecurrenceSettingFrame&)>& load);
    // Whether the recurrence page may be left: a checked rule must be valid (the error has been shown).
    static bool RecurrenceMayBeLeft(TRecurrenceSettingFrame* frame, const QCheckBox& recursFlag);
};

// Keeps a tab widget on the page the user would leave when the editor refuses the change.
class TTabLeaveGuard : public QObject
{
public:
    // changed(left, entered) answers whether the change stands; it runs after every change the user makes.
    using TChangeHandler = std::function<bool(QWidget* left, QWidget* entered)>;

    TTabLeaveGuard(QTabWidget& tabs, TChangeHandler changed);

private:
    void CurrentChanged(int index);

    QTabWidget& tabs_;
    TChangeHandler changed_;
    int current_;
    bool reverting_ = false;
};

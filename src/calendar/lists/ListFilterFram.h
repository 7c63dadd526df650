#pragma once

#include "lists/InfoViewFilterFrm.h"
#include "qrUtils.h"

#include <QList>
#include <QString>

#include <initializer_list>

class QGridLayout;
class QRadioButton;

// A list filter that stores one kind of its record type's choices; subclasses publish the kind as
// their own enumeration and turn it into the condition.
class TKindFilter : public TInfoViewFilter
{
    Q_OBJECT

public:
    int GetKind() const { return kind_; }
    void SetKind(int kind) { kind_ = kind; }

protected:
    // Literals of the conditions, as the open file's connection writes them.
    static QString DateLiteral(TDateTime date);
    static QString BoolLiteral(bool value);
    static QString IntLiteral(int value);
    // Today at midnight by the program's clock.
    static TDateTime Today();
    // "field >= D(from) AND field < D(to)": the field's moments on the days from `from` up to, but
    // not including, `to`.
    static QString InDays(const QString& fieldName, TDateTime from, TDateTime to);

private:
    int kind_ = 0;
};

// A filter bar of radio buttons, one per kind of its filter; a click stores the kind and announces
// the changed condition. The buttons stand in two columns, filled from the top of the first, or in
// one column where two do not fit the bar's width.
class TKindFilterFrame : public TInfoViewFilterFrame
{
    Q_OBJECT

public:
    explicit TKindFilterFrame(QWidget* owner = nullptr);

    // Down to the bottom edge of the lowest button.
    int GetContentHeight() const override;
    // The button of a kind; nullptr when no button stands for it.
    QRadioButton* ButtonOfKind(int kind) const;

protected:
    // One radio button: its component name, caption and the kind it stands for.
    struct TChoice {
        const char* Name;
        const char* Caption;
        int Kind;
    };
    // Makes the buttons in this order (the first is the one shown for a kind without a button), then
    // the filter.
    void SetUpChoices(std::initializer_list<TChoice> choices);
    void RegisterChangeEvents(TOnChangedEventManager& manager) override;
    void UpdateControls() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeButtons(int columns);
    // The width two columns need.
    int TwoColumnWidth() const;
    void ChoiceClicked();
    TKindFilter& KindFilter() const;

    QGridLayout* layout_;
    QList<QRadioButton*> buttons_;
    QList<int> kinds_;
    int columns_ = 2;
};

#pragma once

#include "Exception.h"
#include "lists/InfoViewFilterFrm.h"
#include "qrUtils.h"

#include <QList>
#include <QString>

#include <initializer_list>

class QGridLayout;
class QRadioButton;

// A list filter that stores one kind of its record type's choices; subclasses keep the kind as their
// own enumeration TKind, publish it as FilterKind and turn it into the condition.
class TKindFilter : public TInfoViewFilter
{
    Q_OBJECT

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

protected:
    // One radio button's component name and caption.
    struct TButtonText {
        const char* Name;
        const char* Caption;
    };
    // Makes the buttons in this order (the first is the one shown for a kind without a button), then
    // the filter.
    void SetUpButtons(const QList<TButtonText>& texts);
    // The position of the button that stands for the filter's kind; -1 when none does.
    virtual qsizetype FilterChoice() const = 0;
    // Stores the kind of the button at the position in the filter.
    virtual void SetFilterChoice(qsizetype index) = 0;
    void RegisterChangeEvents(TOnChangedEventManager& manager) override;
    void UpdateControls() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeButtons(int columns);
    // The width two columns need.
    int TwoColumnWidth() const;
    void ChoiceClicked();

    QGridLayout* layout_;
    QList<QRadioButton*> buttons_;
    int columns_ = 2;
};

// The filter bar of one filter class: a button per kind of the class's TKind.
template <typename TFilter> class TKindFilterFrameOf : public TKindFilterFrame
{
public:
    using TKind = typename TFilter::TKind;
    using TKindFilterFrame::TKindFilterFrame;

protected:
    // One radio button: its component name, caption and the kind it stands for.
    struct TChoice {
        const char* Name;
        const char* Caption;
        TKind Kind;
    };
    // Makes the buttons in this order (the first is the one shown for a kind without a button), then
    // the filter.
    void SetUpChoices(std::initializer_list<TChoice> choices)
    {
        QList<TButtonText> texts;
        for (const TChoice& choice : choices) {
            texts.append(TButtonText {choice.Name, choice.Caption});
            kinds_.append(choice.Kind);
        }
        SetUpButtons(texts);
    }
    qsizetype FilterChoice() const override { return kinds_.indexOf(KindFilter().GetFilterKind()); }
    void SetFilterChoice(qsizetype index) override { KindFilter().SetFilterKind(kinds_[index]); }

private:
    TFilter& KindFilter() const
    {
        auto* filter = qobject_cast<TFilter*>(&Filter());
        QR_ASSERT(filter != nullptr);
        return *filter;
    }

    QList<TKind> kinds_;
};

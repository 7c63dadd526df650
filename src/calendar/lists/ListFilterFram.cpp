/*
 * Supplies the SQL literals and day ranges that list filters build their conditions from, and the
 * radio button bar that shows and changes a filter's kind. Subclasses map button positions to
 * kinds; this code deals in positions only. Set-up makes the buttons, then the filter, then ticks
 * the matching button, and later a click goes the other way, from the ticked button into the
 * filter and on to the list.
 */
#include "lists/ListFilterFram.h"

#include "Clock.h"
#include "Exception.h"
#include "KoDataGatewayBase.h"
#include "qrDB.h"

#include <QGridLayout>
#include <QRadioButton>

namespace
{

TqrConnectionBase& FilterConnection()
{
    return TKoDataGateway::GetConnection();
}

} // namespace

QString TKindFilter::DateLiteral(TDateTime date)
{
    return FilterConnection().DateTimeToSQL(date);
}

QString TKindFilter::BoolLiteral(bool value)
{
    return FilterConnection().BoolToSQL(value);
}

QString TKindFilter::IntLiteral(int value)
{
    return FilterConnection().IntToSQL(value);
}

TDateTime TKindFilter::Today()
{
    return TDateUtils::FromQDate(Clock::Current().Today());
}

QString TKindFilter::InDays(const QString& fieldName, TDateTime from, TDateTime to)
{
    // All three texts go into one arg call, which fills the places in a single pass, so a percent
    // sign inside a literal is not taken for a place.
    return QStringLiteral("%1 >= %2 AND %1 < %3").arg(fieldName, DateLiteral(from), DateLiteral(to));
}

TKindFilterFrame::TKindFilterFrame(QWidget* owner)
    : TInfoViewFilterFrame(owner)
    , layout_(new QGridLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setHorizontalSpacing(8);
    layout_->setVerticalSpacing(2);
    // The frame may be narrower than two columns: it then lays them out in one.
    layout_->setSizeConstraint(QLayout::SetNoConstraint);
}

void TKindFilterFrame::SetUpButtons(const QList<TButtonText>& texts)
{
    for (const TButtonText& text : texts) {
        auto* button = new QRadioButton(QString::fromUtf8(text.Caption), this);
        button->setObjectName(QLatin1String(text.Name));
        connect(button, &QRadioButton::clicked, this, &TKindFilterFrame::ChoiceClicked);
        buttons_.append(button);
    }
    // The order matters: UpdateControls reads the kind from the filter and ticks a button, so both
    // must exist by then. It also calls the pure virtual FilterChoice, so this cannot run from
    // this class's own constructor.
    ArrangeButtons(columns_);
    InitializeFilter();
    UpdateControls();
}

void TKindFilterFrame::ArrangeButtons(int columns)
{
    columns_ = columns;
    for (QRadioButton* button : buttons_)
        layout_->removeWidget(button);
    // Rounds up: seven buttons in two columns need (7 + 1) / 2 = 4 rows, and the button at index 5
    // lands in row 1 of the second column.
    const int rows = (static_cast<int>(buttons_.size()) + columns - 1) / columns;
    for (int index = 0; index < buttons_.size(); ++index)
        layout_->addWidget(buttons_[index], index % rows, index / rows, Qt::AlignLeft);
    // The column just past the last used one takes the spare width. The others are set back to 0,
    // as the previous arrangement may have stretched them; the rows below work the same way.
    for (int column = 0; column < 3; ++column)
        layout_->setColumnStretch(column, column == columns ? 1 : 0);
    for (int row = 0; row <= static_cast<int>(buttons_.size()); ++row)
        layout_->setRowStretch(row, row == rows ? 1 : 0);
}

int TKindFilterFrame::TwoColumnWidth() const
{
    const int rows = (static_cast<int>(buttons_.size()) + 1) / 2;
    int first = 0;
    int second = 0;
    for (int index = 0; index < buttons_.size(); ++index) {
        int& widest = index < rows ? first : second;
        widest = std::max(widest, buttons_[index]->sizeHint().width());
    }
    return first + layout_->horizontalSpacing() + second;
}

void TKindFilterFrame::resizeEvent(QResizeEvent* event)
{
    TInfoViewFilterFrame::resizeEvent(event);
    const int columns = width() >= TwoColumnWidth() ? 2 : 1;
    // Rearranging only when the column count changes keeps ordinary resizes from moving buttons
    // and announcing a new height.
    if (columns == columns_)
        return;
    ArrangeButtons(columns);
    emit ContentHeightChanged();
}

int TKindFilterFrame::GetContentHeight() const
{
    return layout_->sizeHint().height();
}

void TKindFilterFrame::RegisterChangeEvents(TOnChangedEventManager& manager)
{
    manager.RegisterRadioButtons({buttons_.begin(), buttons_.end()});
}

void TKindFilterFrame::UpdateControls()
{
    const qsizetype choice = FilterChoice();
    // setChecked does not emit clicked, so showing the kind does not run ChoiceClicked and
    // announce a change.
    buttons_[choice < 0 ? 0 : choice]->setChecked(true);
}

void TKindFilterFrame::ChoiceClicked()
{
    qsizetype checked = -1;
    for (qsizetype i = 0; i < buttons_.size() && checked < 0; ++i)
        if (buttons_[i]->isChecked())
            checked = i;
    QR_ASSERT(checked >= 0);
    SetFilterChoice(checked);
    FilterChanged();
}

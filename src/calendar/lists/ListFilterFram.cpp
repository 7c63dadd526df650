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
    return QStringLiteral("%1 >= %2 AND %1 < %3").arg(fieldName, DateLiteral(from), DateLiteral(to));
}

TKindFilterFrame::TKindFilterFrame(QWidget* owner)
    : TInfoViewFilterFrame(owner)
    , layout_(new QGridLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setHorizontalSpacing(8);
    layout_->setVerticalSpacing(2);
}

void TKindFilterFrame::SetUpChoices(std::initializer_list<TChoice> choices)
{
    const int rows = (static_cast<int>(choices.size()) + 1) / 2;
    for (const TChoice& choice : choices) {
        auto* button = new QRadioButton(QString::fromUtf8(choice.Caption), this);
        button->setObjectName(QLatin1String(choice.Name));
        const int index = static_cast<int>(buttons_.size());
        layout_->addWidget(button, index % rows, index / rows);
        connect(button, &QRadioButton::clicked, this, &TKindFilterFrame::ChoiceClicked);
        buttons_.append(button);
        kinds_.append(choice.Kind);
    }
    layout_->setRowStretch(rows, 1);
    layout_->setColumnStretch(2, 1);
    InitializeFilter();
    UpdateControls();
}

int TKindFilterFrame::GetContentHeight() const
{
    return layout_->sizeHint().height();
}

QRadioButton* TKindFilterFrame::ButtonOfKind(int kind) const
{
    const qsizetype index = kinds_.indexOf(kind);
    return index < 0 ? nullptr : buttons_[index];
}

void TKindFilterFrame::RegisterChangeEvents(TOnChangedEventManager& manager)
{
    manager.RegisterRadioButtons({buttons_.begin(), buttons_.end()});
}

void TKindFilterFrame::UpdateControls()
{
    QRadioButton* button = ButtonOfKind(KindFilter().GetKind());
    (button != nullptr ? button : buttons_.first())->setChecked(true);
}

void TKindFilterFrame::ChoiceClicked()
{
    qsizetype checked = -1;
    for (qsizetype i = 0; i < buttons_.size() && checked < 0; ++i)
        if (buttons_[i]->isChecked())
            checked = i;
    QR_ASSERT(checked >= 0);
    KindFilter().SetKind(kinds_[checked]);
    FilterChanged();
}

TKindFilter& TKindFilterFrame::KindFilter() const
{
    auto* filter = qobject_cast<TKindFilter*>(&Filter());
    QR_ASSERT(filter != nullptr);
    return *filter;
}

/*
 * Offers the list styles as radio buttons built from one table and turns the checked one back into
 * a QTextListFormat::Style. A button's id in the group is its index in the table, which is how the
 * constructor and Style agree on what a button means.
 */
#include "richtext/qrListStyleFrm.h"

#include "forms/qrFormParts.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

// The order sets both the id and the grid position of a button. The first entry is also the
// fallback for an unmatched style, so None has to stay on top.
const struct {
    const char* Name;
    const char* Caption;
    QTextListFormat::Style Style;
} Choices[] = {
    {"rbNone", "&None", QTextListFormat::ListStyleUndefined},
    {"rbDisc", "\u25CF &Bullet", QTextListFormat::ListDisc},
    {"rbCircle", "\u25CB &Circle", QTextListFormat::ListCircle},
    {"rbSquare", "\u25A0 &Square", QTextListFormat::ListSquare},
    {"rbDecimal", "1. 2. 3.", QTextListFormat::ListDecimal},
    {"rbLowerAlpha", "a. b. c.", QTextListFormat::ListLowerAlpha},
    {"rbUpperAlpha", "A. B. C.", QTextListFormat::ListUpperAlpha},
    {"rbLowerRoman", "i. ii. iii.", QTextListFormat::ListLowerRoman},
    {"rbUpperRoman", "I. II. III.", QTextListFormat::ListUpperRoman},
};
constexpr int ChoicesPerColumn = 5;

} // namespace

TqrListStyleForm::TqrListStyleForm(QWidget* owner, QTextListFormat::Style style)
    : TqrBaseForm(owner)
    , styles_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("TqrListStyleForm"));
    setWindowTitle(QStringLiteral("Bullets and Numbering"));
    auto* group = new QGroupBox(QStringLiteral("List style"), this);
    group->setObjectName(QStringLiteral("gbStyle"));
    auto* grid = new QGridLayout(group);
    int index = 0;
    for (const auto& choice : Choices) {
        auto* button = new QRadioButton(QString::fromUtf8(choice.Caption), group);
        button->setObjectName(QLatin1String(choice.Name));
        button->setChecked(choice.Style == style);
        styles_->addButton(button, index);
        // Fills the grid column by column: index 7 lands in row 2, column 1.
        grid->addWidget(button, index % ChoicesPerColumn, index / ChoicesPerColumn);
        ++index;
    }
    // A style that is not in the table falls back to the first button; with none checked,
    // checkedId would be -1 and Style would read outside the table.
    if (!styles_->checkedButton())
        styles_->buttons().constFirst()->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(CreateOkCancelButtons(this));
}

QTextListFormat::Style TqrListStyleForm::Style() const
{
    return Choices[styles_->checkedId()].Style;
}

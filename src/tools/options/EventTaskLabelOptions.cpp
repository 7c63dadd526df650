/*
 * Shows the labels of a label table as colour swatches beside name boxes and stores the names that
 * were changed. A page builds the widgets, and its Load creates a controller for the event or the
 * task label table, which fills them; the page's Validate and Save just pass on to that
 * controller. Swatch, box and ID with the same index belong to one label, and all later steps rely
 * on that match. The modified flag of a box marks a typed name: Load clears it, Validate and Save
 * go by it, and Save clears it again after the commit.
 */
#include "options/EventTaskLabelOptions.h"

#include "KoDataGatewayBase.h"
#include "events/Event.h"
#include "events/EventTaskLabel.h"
#include "events/Task.h"
#include "forms/qrUIUtils.h"
#include "qrDB.h"
#include "qrDomainDataSet.h"
#include "qrFormat.h"
#include "qrMultiLang.h"
#include "qrUtils.h"
#include "records/InfoClass.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace
{

// A label's stored colour (blue, green, red from the low byte up); the default colour shows none.
QColor LabelOptionColor(int color)
{
    constexpr int colorNone = 0x1FFFFFFF;
    // An invalid QColor stands for "no colour"; PaintLabelSwatch checks for it with isValid.
    if (color < 0 || color == kDefaultLabelColor || color == colorNone)
        return {};
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Without a valid colour the swatch takes the normal input background and a gray border. Otherwise
// the border is a darker shade of the fill: darker(150) divides the brightness by 1.5, so 240
// becomes 160.
void PaintLabelSwatch(QFrame* swatch, const QColor& color)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color.isValid() ? color : swatch->palette().color(QPalette::Base));
    palette.setColor(QPalette::WindowText, color.isValid() ? color.darker(150) : QColor(Qt::gray));
    swatch->setPalette(palette);
}

} // namespace

// Table and column names cannot be bound as SQL parameters, so they are put into the text from the
// class description. The two values are bound in the order of the question marks, name before ID.
void TEventTaskLabelGatewayBase::UpdateLabelName(const TDomainClass& labelClass, int id, const QString& name)
{
    TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    connection.ExecSQL(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
            .arg(labelClass.GetTableName(), labelClass.GetNameFieldName(), labelClass.GetIDFieldName()),
        {name, id});
}

// Every ID starts as NullInteger, which means that no label belongs to the box. Load replaces it
// for the boxes it fills, and Save skips the rest.
TEventTaskLabelOptionsController::TEventTaskLabelOptionsController(
    QList<QFrame*> swatches, QList<QLineEdit*> edits)
    : swatches_(std::move(swatches))
    , edits_(std::move(edits))
    , ids_(size_t(LabelCount), NullInteger)
{
    QR_ASSERT(swatches_.size() == LabelCount && edits_.size() == LabelCount);
}

bool TEventTaskLabelOptionsController::IsLabelNameEditable(TLabelType) const
{
    return true;
}

void TEventTaskLabelOptionsController::Load()
{
    const TDomainClass& labelClass = GetLabelClass();
    TDomainDataSet labels(TKoDataGateway::OpenAll(labelClass.GetTableName(), TQueryKind::ReadOnly,
                              QStringLiteral("*"), QStringLiteral("C_LabelType")),
        labelClass);
    int n = 0;
    // n counts filled boxes, not rows read: the row with the "None" ID is skipped without using up
    // a box, so the row after it still gets the next free one. The loop ends when the boxes or the
    // rows run out.
    for (labels.First(); !labels.Eof() && n < LabelCount; labels.Next()) {
        const auto& label = static_cast<const TEventTaskLabelBase&>(labels.Current());
        if (label.GetID() == GetNoLabelID())
            continue;
        PaintLabelSwatch(swatches_[n], LabelOptionColor(label.GetColor()));
        edits_[n]->setText(label.GetName());
        edits_[n]->setModified(false);
        ids_[size_t(n)] = label.GetID();
        if (!IsLabelNameEditable(label.GetLabelType()))
            TUIUtils::SetEditReadOnly(edits_[n], true);
        ++n;
    }
    // A table with fewer rows leaves the remaining boxes without a label.
    for (; n < LabelCount; ++n)
        edits_[n]->setEnabled(false);
}

// Checks only enabled boxes that were typed in, but compares each with all other boxes, typed in
// or not. Names are trimmed first and letter case is ignored, so a typed "Work" clashes with an
// untouched "work".
void TEventTaskLabelOptionsController::Validate(
    TOptionsBaseFrame& page, const TOptionsBaseFrame::TShowPage& showPage) const
{
    TqrRSStore* texts = TqrRSStore::GetInstance();
    for (QLineEdit* edit : edits_) {
        if (!edit->isEnabled() || !edit->isModified())
            continue;
        const QString name = edit->text().trimmed();
        if (name.isEmpty())
            page.ReportFault(showPage, edit, Format(texts->GetFieldCannotBeNullFmt(), {texts->GetName()}));
        for (const QLineEdit* other : edits_) {
            if (other != edit && name.compare(other->text().trimmed(), Qt::CaseInsensitive) == 0)
                page.ReportFault(showPage, edit, Format(texts->GetDupFieldValueFmt(), {texts->GetName()}));
        }
    }
}

bool TEventTaskLabelOptionsController::AnyTyped() const
{
    for (const QLineEdit* edit : edits_) {
        if (edit->isEnabled() && edit->isModified())
            return true;
    }
    return false;
}

bool TEventTaskLabelOptionsController::Save()
{
    if (!AnyTyped())
        return false;
    const TDomainClass& labelClass = GetLabelClass();
    TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    // Starting the transaction outside the try block means that a failure to start it does not
    // lead to a rollback.
    connection.BeginTrans();
    try {
        // The names are unique: parking every label on a fresh GUID first lets two labels swap names.
        for (int i = 0; i < LabelCount; ++i) {
            if (ids_[size_t(i)] != NullInteger)
                TEventTaskLabelGatewayBase::UpdateLabelName(
                    labelClass, ids_[size_t(i)], TqrUtils::NewGUIDString());
        }
        for (int i = 0; i < LabelCount; ++i) {
            QLineEdit* edit = edits_[i];
            const int id = ids_[size_t(i)];
            if (id == NullInteger)
                continue;
            if (edit->isEnabled() && edit->isModified()) {
                TDomainPtr<> label = labelClass.Create(id, true);
                label->SetName(edit->text().trimmed());
                label->Save();
            } else {
                // An untouched label has to be written as well, because the first loop replaced
                // its name with a GUID. The box still holds the old name, so it is put back from
                // there.
                TEventTaskLabelGatewayBase::UpdateLabelName(labelClass, id, edit->text().trimmed());
            }
        }
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTrans();
        // The error goes on to the caller, past the lines that clear the modified flags, so the
        // typed names still count as unsaved and another Save tries them again.
        throw;
    }
    // Only once everything is stored do the boxes count as saved.
    for (QLineEdit* edit : edits_)
        edit->setModified(false);
    return true;
}

const TDomainClass& TEventLabelOptionsController::GetLabelClass() const
{
    return TEventLabel::ClassType();
}

const TDomainClass& TTaskLabelOptionsController::GetLabelClass() const
{
    return TTaskLabel::ClassType();
}

TEventTaskLabelOptionsFrame::TEventTaskLabelOptionsFrame(QWidget* owner, const QString& groupCaption)
    : TOptionsBaseFrame(owner)
    , gbLabels(new QGroupBox(groupCaption, this))
{
    gbLabels->setObjectName(QStringLiteral("gbLabels"));
    auto* grid = new QGridLayout(gbLabels);
    grid->setHorizontalSpacing(8);
    for (int i = 0; i < TEventTaskLabelOptionsController::LabelCount; ++i) {
        auto* shape = new QFrame(gbLabels);
        shape->setObjectName(QStringLiteral("shp%1").arg(i + 1));
        shape->setFixedSize(65, 13);
        shape->setFrameShape(QFrame::Box);
        // Without this the Window colour that PaintLabelSwatch sets in the palette would not fill
        // the frame.
        shape->setAutoFillBackground(true);
        auto* edit = new QLineEdit(gbLabels);
        edit->setObjectName(QStringLiteral("edt%1").arg(i + 1));
        edit->setMaxLength(255);
        shapes.append(shape);
        edits.append(edit);
        grid->addWidget(shape, i, 0);
        grid->addWidget(edit, i, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbLabels);
    layout->addStretch();
}

TEventTaskLabelOptionsFrame::~TEventTaskLabelOptionsFrame() = default;

void TEventTaskLabelOptionsFrame::Validate(const TShowPage& showPage)
{
    if (controller_)
        controller_->Validate(*this, showPage);
}

TOptionsChangedFlags TEventTaskLabelOptionsFrame::Save()
{
    // Before Load there is no controller, and the page reports no change. Otherwise the derived
    // page's flag is returned only if the controller wrote something.
    return controller_ && controller_->Save() ? ChangeFlag() : 0;
}

TEventOptionsFrame::TEventOptionsFrame(QWidget* owner)
    : TEventTaskLabelOptionsFrame(owner, QStringLiteral("Event Labels"))
{
    setObjectName(QStringLiteral("EventOptionsFrame"));
}

QString TEventOptionsFrame::GetTitle() const
{
    return InfoClassOf(TEvent::ClassType()).GetInfoPluralCaption();
}

void TEventOptionsFrame::Load()
{
    // A new controller starts with empty IDs, so none from an earlier load remain. Its Load is a
    // separate call because it needs the derived class's GetLabelClass.
    controller_ = std::make_unique<TEventLabelOptionsController>(shapes, edits);
    controller_->Load();
}

TTaskOptionsFrame::TTaskOptionsFrame(QWidget* owner)
    : TEventTaskLabelOptionsFrame(owner, QStringLiteral("Task Labels"))
{
    setObjectName(QStringLiteral("TaskOptionsFrame"));
}

QString TTaskOptionsFrame::GetTitle() const
{
    return InfoClassOf(TTask::ClassType()).GetInfoPluralCaption();
}

void TTaskOptionsFrame::Load()
{
    controller_ = std::make_unique<TTaskLabelOptionsController>(shapes, edits);
    controller_->Load();
}

/*
 * Keeps the open file's options in a disconnected copy of their row and writes them back on Save.
 * FileOpened loads the row, the getters and setters work on it, and FileClosing saves and drops
 * it. The general options live beside the row as an object, made on demand, and return to it as
 * XML only during Save. Notifications about a file other than the current one are ignored.
 */
#include "FileOptions.h"

#include "GeneralFileOptions.h"
#include "KoDBFileBase.h"
#include "KoDataGatewayBase.h"

namespace
{

const QString table = QStringLiteral("T_FileOptions");
const QString columns = QStringLiteral("C_ID,C_GeneralFileOptions,C_CalendarTaskPaneGridViewSetting");
const QString generalColumn = QStringLiteral("C_GeneralFileOptions");
const QString layoutColumn = QStringLiteral("C_CalendarTaskPaneGridViewSetting");

std::unique_ptr<TFileOptions>& instance()
{
    static std::unique_ptr<TFileOptions> single;
    return single;
}

// Once set it stays set, so a later GetInstance cannot make a second object.
bool freed = false;

// Puts text into the row's field unless it holds the same text, letter case ignored.
void putText(IDataSetSource& row, const QString& column, const QString& text)
{
    TField& field = row.FieldByName(column);
    if (field.AsString().compare(text, Qt::CaseInsensitive) != 0)
        field.SetAsString(text);
}

} // namespace

TFileOptions::TFileOptions()
{
    TKoCurrentDBFile::AddListener(this);
}

TFileOptions::~TFileOptions()
{
    TKoCurrentDBFile::RemoveListener(this);
}

TFileOptions* TFileOptions::GetInstance(bool create)
{
    if (!instance() && create && !freed)
        instance() = std::make_unique<TFileOptions>();
    return instance().get();
}

void TFileOptions::FreeInstance()
{
    instance().reset();
    freed = true;
}

bool TFileOptions::IsCurrent(TKoDBFileBase* dbFile) const
{
    return dbFile && dbFile == TKoDBFileBase::GetInstance(false);
}

TGeneralFileOptions& TFileOptions::GetGeneralOptions()
{
    // The reference handed out is good only until a file opens or closes, since both destroy the
    // object.
    if (!generalOptions_)
        generalOptions_ = std::make_unique<TGeneralFileOptions>(
            row_ ? row_->FieldByName(generalColumn).AsString() : QString());
    return *generalOptions_;
}

QString TFileOptions::GetCalendarTaskPaneGridLayout() const
{
    QR_ASSERT(row_ != nullptr);
    return row_->FieldByName(layoutColumn).AsString();
}

void TFileOptions::SetCalendarTaskPaneGridLayout(const QString& layout)
{
    QR_ASSERT(row_ != nullptr);
    putText(*row_, layoutColumn, layout);
}

void TFileOptions::Save()
{
    const TKoDBFileBase* dbFile = TKoDBFileBase::GetInstance(false);
    if (!row_ || !dbFile || !dbFile->IsOpen())
        return;
    // Changes are made directly in the object, so they show only by comparing its XML with the
    // row's. If it was never made, the stored XML stands.
    if (generalOptions_)
        putText(*row_, generalColumn, generalOptions_->GetXml());
    TDataSet& row = row_->GetDataSet();
    if (!row.Modified())
        return;
    const IDataSetSourcePtr target = TKoDataGateway::OpenAll(table, TQueryKind::Editable, columns, QString());
    target->Edit();
    TDataSetUtils::CopyFieldValues(*row_, *target);
    target->Post();
    // Comes after Post, so that a failed write leaves the row marked and the next Save tries
    // again.
    row.SetModified(false);
}

void TFileOptions::FileOpened(TKoDBFileBase* dbFile)
{
    if (!IsCurrent(dbFile))
        return;
    // Drops an object made before the file opened, which would hold defaults instead of this
    // file's values.
    generalOptions_.reset();
    row_ = TKoDataGateway::OpenAll(table, TQueryKind::Disconnected, columns, QString());
    // The row stays in edit state so that later changes can go straight into its fields.
    row_->Edit();
}

void TFileOptions::FileClosing(TKoDBFileBase* dbFile)
{
    if (!IsCurrent(dbFile))
        return;
    // The options go with the file even when they cannot be written, so that the file can still close
    // and the next one starts from its own.
    try {
        Save();
    } catch (...) {
        generalOptions_.reset();
        row_.reset();
        throw;
    }
    generalOptions_.reset();
    row_.reset();
}

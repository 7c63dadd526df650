/*
 * Gives the export tests an open contact page, the exportable fields of its grid and a way to read
 * an exported file back through a Python script. The page lives in page_, so it has to be opened
 * before its fields are asked for.
 */
#include "ExportFixture.h"

#include "PythonReference.h"
#include "export/ExportableFieldInfoProvider.h"
#include "records/ViewSetting.h"

#include <QJsonDocument>

namespace morvallin::test
{

void ExportTest::TearDown()
{
    // The page goes before the base teardown runs, not later with the other members.
    page_.reset();
    ContactWindowsTest::TearDown();
}

TContactViewForm& ExportTest::OpenContactPage()
{
    page_ = std::make_unique<TContactViewForm>();
    page_->resize(1000, 640);
    page_->SetInfoTypeID(ContactTypeID());
    page_->ShowAll();
    // As the print and export commands do before they ask for the layout.
    page_->ReadGridIntoSetting();
    return *page_;
}

TExportableFieldInfoDynArray ExportTest::ContactFields() const
{
    TExportableFieldInfoDynArray fields;
    TExportableFieldInfoProvider(ContactTypeID())
        .GetExportableFields(page_->GetViewSetting()->GetGridViewSetting(), fields);
    return fields;
}

QList<QStringList> ExportTest::ReadBack(const char* reader, const QString& fileName)
{
    QList<QStringList> rows;
    for (const QString& line :
        RunPythonReference(QStringLiteral("export/") + QLatin1String(reader), fileName.toUtf8())) {
        QStringList row;
        // A null cell and a cell that is not a string both end up as empty text.
        for (const QJsonValue& cell : QJsonDocument::fromJson(line.toUtf8()).array())
            row.append(cell.isNull() ? QString() : cell.toString());
        rows.append(row);
    }
    return rows;
}

} // namespace morvallin::test

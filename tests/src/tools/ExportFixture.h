#pragma once

#include "ContactFixture.h"
#include "contacts/ContactViewFrm.h"

#include <QJsonArray>
#include <QList>
#include <QStringList>

#include <memory>

namespace morvallin::test
{

// Contacts on their list page, as the export and print commands see them.
class ExportTest : public ContactWindowsTest
{
protected:
    void TearDown() override;

    // The contact page showing all contacts.
    TContactViewForm& OpenContactPage();
    TExportableFieldInfoDynArray ContactFields() const;
    // The rows an outside reader found in the file: read_csv.py or read_html.py of tests/data/export.
    static QList<QStringList> ReadBack(const char* reader, const QString& fileName);

    TempDir out_;
    std::unique_ptr<TContactViewForm> page_;
};

} // namespace morvallin::test

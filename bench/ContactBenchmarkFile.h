#pragma once

#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "contacts/Contact.h"
#include "qrDB.h"
#include "records/InfoTypeMgr.h"

#include <QFile>
#include <QString>

// The data file of the contact benchmarks in BenchmarkHome(), and a copy of it for the raw reads: the
// program holds its file exclusively.
inline QString ContactFileName()
{
    return BenchmarkHome().filePath(QStringLiteral("contacts.mor"));
}

inline QString RawContactFileName()
{
    return BenchmarkHome().filePath(QStringLiteral("contacts-raw.mor"));
}

// count contacts, each saved through its mapper in one transaction, in a shuffled order of names; the file
// stays open. nameFormat and companyFormat take the contact's number (%1), so a benchmark can put the
// characters it wants measured into the texts.
inline void MakeContactFile(int count, const QString& nameFormat, const QString& companyFormat)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(ContactFileName(), QString());
    const int contactType = TContact::ClassType().GetInfoTypeID();
    const int folder = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(contactType);
    file.Connection()->BeginTrans();
    for (int i = 0; i < count; ++i) {
        TDomainPtr<TContact> contact = TDomainObject::Create<TContact>(NullInteger);
        contact->SetFullName(nameFormat.arg((i * 7919) % count, 6, 10, QLatin1Char('0')));
        contact->SetCompany(companyFormat.arg(i % 977));
        contact->FieldByName(QStringLiteral("C_BusinessPhone"))
            .SetValue(QStringLiteral("+44 20 7946 %1").arg(i % 10000));
        contact->FieldByName(QStringLiteral("C_Email"))
            .SetValue(QStringLiteral("contact%1@example.org").arg(i));
        contact->GetFolders().AddFolder(folder, QString(), true);
        contact->Save();
    }
    file.Connection()->CommitTrans();
    QFile::copy(ContactFileName(), RawContactFileName());
}

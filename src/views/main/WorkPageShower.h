#pragma once

#include "FileOptionKinds.h"

#include <QList>
#include <QString>

// Shows the work page of a kind and record type; the main window and every navigator implement it.
class IWorkPageShower
{
public:
    virtual ~IWorkPageShower() = default;
    // infoTypeID: the record type of a wpkInfo page; the null integer for none.
    virtual void ShowWorkPage(TWorkPageKind kind, int infoTypeID) = 0;
    virtual void GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const = 0;
};

// One entry of the Go list. Record entries name their record class; the others have none.
struct TWorkPageKindInfo {
    TWorkPageKind Kind;
    QString InfoClassName;
    QString Caption;
    int ImageIndex;
    QString ShortCut;

    // The open file's number of the entry's record type; the null integer without a class or file.
    int InfoTypeID() const;
};

// The fifteen Go entries, built anew so that the captions follow the language.
QList<TWorkPageKindInfo> GetWorkPageKindInfos();
// The single entries of the Search page and of the recycle bin, without a class.
TWorkPageKindInfo GetAdvancedFindWorkPageKindInfo();
TWorkPageKindInfo GetRecycleBinWorkPageKindInfo();

// The open file's number of the record type of a record class name (letter case ignored); the null
// integer for no such type or no open file.
int InfoTypeIDOfClassName(const QString& className);

// The main window's shower; nullptr while there is no main window.
IWorkPageShower* GetWorkPageShower();
void SetWorkPageShower(IWorkPageShower* shower);

#pragma once

#include "GridColumn.h"
#include "VerticalGridModel.h"

#include <QStringList>

#include <vector>

class TInfoClass;

// One field of a record type with secrets as its list page and details pane show it.
struct TPasswordField {
    const char* FieldName;
    const char* Caption;
    int Width = 120;
    bool Visible = true;
    // A secret column: shown as stars while "Hide Password" is on.
    bool Masked = false;
    // Index into the type's bands (and details categories); 0 for types without bands.
    int Band = 0;
    // Shown and toggled as a check box.
    bool CheckBox = false;
};

// The fields of one record type with secrets, the first one sorting the list.
struct TPasswordTypeFields {
    const TInfoClass* InfoClass;
    std::vector<TPasswordField> Fields;
    // Band captions of a banded list; the details pane groups its rows under them (one "General"
    // category when empty).
    QStringList Bands;
};

// What the five list pages and details panes of passwords, registration codes, e-mail accounts, FTP
// accounts and favourite addresses show, and how their secrets are masked.
class TPasswordColumns
{
public:
    static TPasswordTypeFields Passwords();
    static TPasswordTypeFields SoftRegCodes();
    static TPasswordTypeFields EmailAccounts();
    static TPasswordTypeFields FTPAccounts();
    static TPasswordTypeFields FavoriteURLs();
    // The five above, in that order.
    static std::vector<TPasswordTypeFields> AllTypes();

    // The list columns of the view: icon, attachment flag and importance (the last two hidden), then
    // the type's fields. Masked fields never edit in place; the name column does.
    static TGridColumns ListColumns(const TPasswordTypeFields& recordType, const QString& viewName);
    // The details pane's categories: the type's fields under their bands, then importance and the
    // creation and modification times under the first one.
    static std::vector<TVerticalGridCategory> DetailsCategories(const TPasswordTypeFields& recordType);

    // The per-file "Hide Password" settings of lists and editors (on without an open file).
    static bool HidePasswordInView();
    static bool HidePasswordInEdit();
    // Stores the editors' setting in the open file's options.
    static void SetHidePasswordInEdit(bool hide);
    // What every list, details pane and print shows of a password: as many stars as it has characters
    // while HidePasswordInView is on, else the password.
    static QString ShownPassword(const QString& password);
    // The column shows its text as ShownPassword does; the value is not touched.
    static void MaskWhileHidden(TGridColumn& column);
    // The fields of the record class whose texts are passwords; none for a class of another kind.
    static QStringList MaskedFieldNames(const TInfoClass& infoClass);
};

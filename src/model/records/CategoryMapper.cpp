/*
 * Removes the links that hold a category's ID before the base mapper deletes the category, so that
 * no link is left pointing to a missing row.
 */
#include "records/CategoryMapper.h"

#include "qrDomainBase.h"
#include "qrFormat.h"

void TCategoryMapper::DoDelete(TDomainObject& object)
{
    ExecuteSQL(
        Format(QStringLiteral("DELETE FROM T_InfoCategory WHERE C_CategoryID = %d"), {object.GetID()}));
    TKoDataMapper::DoDelete(object);
}

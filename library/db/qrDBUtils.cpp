// The operations of TDBUtils (qrUtils.h) and TTextCut (qrTextCut.h) that work on data sets: they are built
// here, beside the persistence framework, so that the core library does not link the data engine.
#include "DataSet.h"
#include "Exception.h"
#include "qrTextCut.h"
#include "qrUtils.h"

bool TDBUtils::SameBlobFields(const TField& a, const TField& b)
{
    return TqrUtils::SameStreams(a.AsBytes(), b.AsBytes());
}

void TDBUtils::RestoreBookmark(TDataSet& dataSet, const QString& bookmark)
{
    try {
        if (dataSet.BookmarkValid(bookmark))
            dataSet.GotoBookmark(bookmark);
    } catch (const Exception&) {
        // The row may be gone or a pending edit may refuse to post; the cursor simply stays.
    }
}

void TTextCut::SetField(TField& field, const QString& text)
{
    field.SetAsString(field.Size() > 0 ? ToCharacters(text, field.Size()) : text);
}

#pragma once

#include "JetSqlRewriter.h"
#include "SqlTokenizer.h"

// Name of the collation the engine registers for text columns: Unicode, ignoring letter case.
inline constexpr char kJetTextCollation[] = "JETTEXT";

// Maps Jet CREATE TABLE and ALTER TABLE to SQLite. Column types keep their Jet name first, so the
// data sets still know the field type, and get an SQLite affinity word where the name alone would
// give the wrong one:
//   INT, SMALLINT, TINYINT, FLOAT   as they are
//   DATETIME                        DATETIME REAL (day numbers stay floats)
//   YESNO                           YESNO NOT NULL DEFAULT 0 (unless given)
//   VARCHAR(n)                      VARCHAR(n) COLLATE JETTEXT
//   MEMO                            MEMO TEXT COLLATE JETTEXT ('0123' stays text)
//   IMAGE                           IMAGE BLOB
// Primary-key columns get NOT NULL. ALTER TABLE ... ADD CONSTRAINT ... FOREIGN KEY becomes a table
// rebuild (TJetStatement::TKind::AddForeignKey); other ALTER TABLE forms pass unchanged.
class TJetDdlRewriter
{
public:
    // True when the tokens start with CREATE TABLE or ALTER TABLE.
    static bool IsTableDdl(const TSqlTokens& tokens);
    // Raises EqrDBException for a column type outside the list and for a constraint that cannot be
    // added to an existing table.
    static TJetStatement Rewrite(const TSqlTokens& tokens);
};

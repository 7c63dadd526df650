#pragma once

#include "qrDataSchema.h"
#include "qrMultiLang.h"

// The program's validation schema: tables are named "T_" and columns "C_" plus their base names, and
// the rules of the groups, categories, events, changed occurrences and password-bearing records.
// The captions in its messages come from the message tables and follow every language switch.
class TKoDataSchema : public TqrDataSchema, public ILanguageChangeListener
{
public:
    TKoDataSchema();
    ~TKoDataSchema() override;

    // Builds the rules again, so that captions and messages are those of the new language.
    void LanguageChanged() override;

private:
    void BuildRules();
};

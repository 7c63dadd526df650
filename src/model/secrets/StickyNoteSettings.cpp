/*
 * Turns a desktop note's display settings into XML and back through the serializer, and rounds its
 * transparency.
 */
#include "secrets/StickyNoteSettings.h"

#include "qrXmlSerializer.h"

#include <algorithm>

TStickyNoteSettings::TStickyNoteSettings(const QString& xml)
{
    if (!xml.isEmpty())
        LoadFromXML(xml);
}

void TStickyNoteSettings::SetFormTransparency(int value)
{
    // The integer division drops the remainder after clamping: 37 gives 3 * 10 = 30.
    transparency_ = std::clamp(value, 0, MaxFormTransparency) / FormTransparencyStep * FormTransparencyStep;
}

QString TStickyNoteSettings::GetXML()
{
    return TXmlSerializer::SaveToXml(*this);
}

void TStickyNoteSettings::LoadFromXML(const QString& text)
{
    TXmlSerializer::LoadFromXml(*this, text);
}

void TStickyNoteSettings::SetDefaults()
{
    gradient_ = true;
    SetFormTransparency(30);
}

// Stored XML settings read into an object with properties of every kind the serializer knows.
#include "FuzzInput.h"
#include "FuzzXmlTarget.h"
#include "qrXmlSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzXmlTarget target;
    try {
        TXmlSerializer::LoadFromXml(target, FuzzText(data, size));
    } catch (const Exception&) {
        // malformed XML and values of the wrong kind are refused
    }
    TXmlSerializer::SaveToXml(target);
    return 0;
}

#pragma once

#include "Exception.h"

#include <QString>

// A failed download; the texts are English and not translated.
class EGetURLException : public Exception
{
public:
    using Exception::Exception;
};

// Plain HTTP downloads and HTML escaping. The downloads may run on the news worker thread.
class TInternetUtils
{
public:
    // The body of an HTTP(S) GET as UTF-8 text, cut at a zero byte; raises EGetURLException with
    // "Cannot open url '%s'" when there is no answer or an error status, "Cannot read file" when
    // the body fails (too slow, too large, broken off).
    static QString GetURLText(const QString& url);
    // The body written to the file, which keeps its old content unless the whole body arrived;
    // raises EGetURLException as GetURLText does.
    static void DownloadToFile(const QString& url, const QString& fileName);
    // The text up to and including its last "/"; the whole URL when it has none.
    static QString ExtractURLBase(const QString& url);
    // "&" becomes "&amp;", then "<" "&lt;", ">" "&gt;" and each CR LF "<br>"; quotes are kept.
    static QString HTMLEncode(const QString& text);
};

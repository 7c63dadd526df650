#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Base of every exception the program raises; it carries the message shown to the user.
class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The silent exception: it ends the current user action without a message.
class EAbort : public Exception {
public:
    EAbort();
};

// A broken internal contract, naming the source file and line.
class EAssertionFailed : public Exception {
public:
    EAssertionFailed(const char* condition, const char* file, int line);

    const QString& FileName() const noexcept { return file_; }
    int Line() const noexcept { return line_; }

private:
    QString file_;
    int line_;
};

// Raises EAbort.
[[noreturn]] void Abort();

#define QR_ASSERT(condition)                                                                       \
    do {                                                                                           \
        if (!(condition))                                                                          \
            throw EAssertionFailed(#condition, __FILE__, __LINE__);                                \
    } while (false)

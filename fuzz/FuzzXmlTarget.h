/*
 * Gives the XML serializer an object whose properties cover numbers, text, an enum, flags and a
 * nested object. Most properties read and write their field directly through MEMBER; the flags go
 * through a getter and setter, and the child is handed out by pointer.
 */
#pragma once

#include <QObject>
#include <QString>

// A published property of every kind the XML serializer reads, a nested object among them.
class TFuzzXmlChild : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Width MEMBER Width)

public:
    QString Name;
    int Width = 0;
};

class TFuzzXmlTarget : public QObject
{
    Q_OBJECT
public:
    // Each style has its own bit, so both together are 3.
    enum TStyle { fsBold = 1, fsItalic = 2 };
    Q_DECLARE_FLAGS(TStyles, TStyle)
    Q_FLAG(TStyles)
    enum TKind { vkTable, vkCard };
    Q_ENUM(TKind)

private:
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(TKind Kind MEMBER Kind)
    Q_PROPERTY(TStyles Styles READ GetStyles WRITE SetStyles)
    Q_PROPERTY(double Due MEMBER Due)
    Q_PROPERTY(qint64 Size MEMBER Size)
    Q_PROPERTY(QChar Mark MEMBER Mark)
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(TFuzzXmlChild* Child READ GetChild)

public:
    // The child is part of this object and its property has no WRITE, so a loader can only fill it
    // in place. The pointer must not be deleted or outlive the target.
    TFuzzXmlChild* GetChild() { return &child; }
    TStyles GetStyles() const { return Styles; }
    void SetStyles(TStyles value) { Styles = value; }

    int Count = 0;
    bool Visible = false;
    TKind Kind = vkTable;
    TStyles Styles;
    double Due = 0;
    qint64 Size = 0;
    QChar Mark;
    QString Text;
    TFuzzXmlChild child;
};

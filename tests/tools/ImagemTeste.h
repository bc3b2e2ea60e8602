#pragma once
// What the virtual-printer tests look at: files as bytes, and ink in an area of a label picture.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>

inline QByteArray Arquivo(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Share of the area's pixels with ink (0..1); 0 for an area outside the picture.
inline double Tinta(const QImage& img, const QRect& area)
{
    const QImage g = img.convertToFormat(QImage::Format_Grayscale8);
    const QRect a = area.intersected(g.rect());
    if (a.isEmpty())
        return 0;
    qint64 n = 0;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            n += g.constScanLine(y)[x] < 128;
    return double(n) / (qint64(a.width()) * a.height());
}

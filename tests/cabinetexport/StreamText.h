#pragma once

#include <QLocale>
#include <QString>
#include <QTextStream>

#include <functional>

// What a writer puts into a text stream in the C locale.
inline QString Text(const std::function<void(QTextStream&)>& write)
{
    QString text;
    QTextStream stream(&text);
    stream.setLocale(QLocale::c());
    write(stream);
    stream.flush();
    return text;
}

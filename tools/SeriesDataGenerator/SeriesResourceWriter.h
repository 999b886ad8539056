#pragma once

#include "Common/Controller/Common.h"

#include <QString>
#include <QStringList>

class SeriesSheet;

// Writes every resource of one series into a folder: cabinet descriptors,
// controller setups (with their computed curves), balloon data, rigging
// parts and the spectral desire, then the Qt resource collection that lists
// them under ":/Resources/" and a header with the series' part numbers and
// constants for its plug-in.
class SeriesResourceWriter
{
public:
    static Trevalo::ReturnData Write(const SeriesSheet& sheet, const QString& folder);

    // Files are rewritten only when their content changes, so that an
    // unchanged sheet leaves the build up to date.
    static Trevalo::ReturnData WriteFile(const QString& path, const QByteArray& content);
    static QByteArray SpectralDesireBytes(const QVector<double>& values);
    static QByteArray QrcBytes(const QString& series, const QStringList& files);
    static QByteArray PartsHeaderBytes(const SeriesSheet& sheet);
};

#include "VenueVault/VenueVault/Controller/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
namespace
{
// The formats whose header gives the size the decoder allocates. An icon
// file's directory names at most 256 pixels while the PNG inside it may be
// of any size, and a drawing (SVG) costs what its content asks for: those
// are not decoded.
bool IsDecodedFormat(const QByteArray& format)
{
    return format == "png" || format == "jpeg" || format == "jpg" || format == "gif" || format == "bmp";
}

bool IsWithinBound(const QSize& size)
{
    return size.isValid() && qint64(size.width()) * qint64(size.height()) <= PictureDecoder::MostPixels;
}
} // namespace

QImage PictureDecoder::Decode(const QByteArray& data, const QSize& fit, Result* result)
{
    Result outcome = Undecodable;
    QImage image;
    QBuffer buffer;
    buffer.setData(data);
    if (buffer.open(QIODevice::ReadOnly))
    {
        QImageReader reader(&buffer);
        const QSize size = IsDecodedFormat(reader.format()) ? reader.size() : QSize();
        if (size.isValid() && !size.isEmpty() && !IsWithinBound(size))
            outcome = TooLarge;
        else if (size.isValid() && !size.isEmpty())
        {
            const QSize target = fit.isValid() ? size.scaled(fit, Qt::KeepAspectRatio) : size;
            // Only a decoder that scales while it decodes saves memory this
            // way; the others would decode whole and scale afterwards.
            if (reader.format() == "jpeg" && target.width() < size.width()
                && reader.supportsOption(QImageIOHandler::ScaledSize))
                reader.setScaledSize(target);
            if (reader.read(&image))
            {
                if (image.size() != target)
                    image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                outcome = image.isNull() ? Undecodable : Decoded;
            }
        }
    }
    if (outcome != Decoded)
        image = QImage();
    if (result)
        *result = outcome;
    return image;
}
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon

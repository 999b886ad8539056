#pragma once

#include "VenueVault/VenueVault/Controller/PictureDecoder.h"
#include "VenueVault/VenueVault/Data/Picture.h"

#include <QFont>
#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QThreadPool>
#include <QVector>
#include <QWidget>

#include <atomic>
#include <memory>

class QLabel;

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
// The pictures of a venue, one at a time in 500 x 240 pixels, with an
// arrow at each side from two pictures on and a caption "n / count text".
// A picture is decoded on the slider's own pool, one at a time: the window
// answers meanwhile, a step taken during a decoding stops it and decodes
// the picture then shown once the running one has ended, and a result for
// a picture no longer shown is dropped. The application's end stops a
// decoding, as the slider's own does. What a picture's decoding gave (the
// picture, or its refusal) is kept while the slider shows the same
// pictures: a picture shown again is not decoded again, and a picture near
// the decoder's processor budget does not pass at one showing and fail at
// the next with the machine's load.
class PictureSlider : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SliderWidth = 500;
    static constexpr int SliderHeight = 240;

    explicit PictureSlider(QWidget* parent);
    // Stops a running decoding and waits for it to end (the decoder ends a
    // picture at the next piece it reads).
    ~PictureSlider() override;

    // Copies the pictures and shows the first; null keeps the pictures.
    void UpdateUi(QVector<Data::VenueDatabase::Picture>* pictures);
    // 1 next, -1 previous (both wrap around), 0 the first.
    void ShowVenuePic(short step);
    void SetVenuePicButtonsStatus();
    // Only the caption: the last picture stays drawn.
    void ResetUi() const;
    void SetDayMode(bool dayMode);

    // What is drawn instead of a picture: "No Image", "Image failure",
    // "Image too large" (more pixels than the decoder takes), "Image takes
    // too long to decode", "<format> images are not shown" (a picture of a
    // format the decoder does not read) or none.
    QString GetMessage() const;
    // Where the message's text is drawn: between the arrows, in the font
    // made small enough for it.
    QRect GetMessageRect() const;
    // Whether the current picture is still being decoded.
    bool IsDecoding() const;
    // Asks a running decoding to stop and drops the one waiting; returns at
    // once. The picture shown stays.
    void StopDecoding();
    QPixmap GetCurrentPicture() const;
    QString GetCaption() const;
    short GetCurrentIndex() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Decoding
    {
        QImage image;
        Data::VenueDatabase::PictureDecoder::Result result = Data::VenueDatabase::PictureDecoder::Undecodable;
        QByteArray format;
    };
    static QString MessageOf(const Decoding& decoding);
    void Keep(short index, const Decoding& decoding);
    void Show(const Decoding& decoding);
    void StartDecoding(short index);
    void LaunchDecoding();
    void OnDecoded();
    QFont MessageFont() const;

    bool m_dayMode = false;
    QString m_message;
    bool m_overLeft = false;
    bool m_overRight = false;
    bool m_overCaption = false;
    QFont m_messageFont;
    QPixmap m_picture;
    QLabel* m_caption = nullptr;
    QVector<Data::VenueDatabase::Picture> m_pictures;
    short m_index = -1;
    // The decoding's thread; the library cannot reach the program's pools.
    QThreadPool m_pool;
    QFutureWatcher<Decoding> m_decoding;
    // The running decoding's stop.
    std::shared_ptr<std::atomic_bool> m_stop;
    // Each picture asked for is a request; a decoding's result counts only
    // for the latest. The picture to decode once the running one is done.
    quint64 m_request = 0;
    quint64 m_decodingRequest = 0;
    // From the start of a decoding until its result has been taken.
    bool m_decodingBusy = false;
    short m_nextIndex = -1;
    // The decodings done for the pictures shown now, by index; the running
    // one's index and the pictures it was started for.
    QHash<short, Decoding> m_decoded;
    // The kept pictures' indexes, the one kept longest first, and the bytes
    // they may take: some eighty pictures at the largest size.
    QVector<short> m_keptOrder;
    static constexpr qint64 MostKeptBytes = 64 * 1024 * 1024;
    short m_decodingIndex = -1;
    quint64 m_picturesGeneration = 0;
    quint64 m_decodingGeneration = 0;
};
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon

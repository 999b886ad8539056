#pragma once

#include "VenueVault/VenueVault/Data/Picture.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
// The pictures of a venue, one at a time in 500 x 240 pixels, with an
// arrow at each side from two pictures on and a caption "n / count text".
class PictureSlider : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SliderWidth = 500;
    static constexpr int SliderHeight = 240;

    explicit PictureSlider(QWidget* parent);

    // Copies the pictures and shows the first; null keeps the pictures.
    void UpdateUi(QVector<Data::VenueDatabase::Picture>* pictures);
    // 1 next, -1 previous (both wrap around), 0 the first.
    void ShowVenuePic(short step);
    void SetVenuePicButtonsStatus();
    // Only the caption: the last picture stays drawn.
    void ResetUi() const;
    void SetDayMode(bool dayMode);

    // What is drawn instead of a picture: "No Image", "Image failure",
    // "Image too large" (more pixels than the decoder takes) or none.
    QString GetMessage() const;
    QPixmap GetCurrentPicture() const;
    QString GetCaption() const;
    short GetCurrentIndex() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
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
};
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon

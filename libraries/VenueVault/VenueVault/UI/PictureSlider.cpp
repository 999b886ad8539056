#include "VenueVault/VenueVault/UI/PictureSlider.h"

#include "VenueVault/VenueVault/Controller/PictureDecoder.h"
#include "VenueVault/VenueVault/Data/VenueDbLogging.h"
#include "kvCore/ShownText.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <cmath>

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
namespace
{
// Slider pixels, origin top left.
const QRect LeftArea(0, 0, 55, 240);
const QRect RightArea(445, 0, 55, 240);
const QRect CaptionBand(0, 213, 500, 23);
const QRect LeftHighlight(0, 0, 45, 213);
const QRect RightHighlight(455, 0, 45, 213);
const QRectF LeftCircle(5, 105, 30, 30);
const QRectF RightCircle(465, 105, 30, 30);
// Between the arrows' areas, centred on the slider, so that the message
// stands in its middle and never under an arrow.
const QRect MessageArea(LeftArea.right() + 1, 0, RightArea.left() - LeftArea.right() - 1, 240);
// Space kept free at each side of the message's text.
constexpr qreal MessageMargin = 8.0;
constexpr qreal MessagePointSize = 40.0;
// The largest picture: as high as the slider, wider than it so that a
// panorama fills the height and is cut at the sides.
const QSize LargestPicture(800, 240);

QPoint Rounded(const QPointF& point)
{
    return QPoint(int(std::lround(point.x())), int(std::lround(point.y())));
}
} // namespace

PictureSlider::PictureSlider(QWidget* parent)
    : QWidget(parent), m_messageFont(QStringLiteral("Verdana"), int(MessagePointSize))
{
    // One decoding at a time, never on Qt's global pool: Qt converts large
    // pictures in slices there and waits for them while it paints.
    m_pool.setMaxThreadCount(1);
    connect(&m_decoding, &QFutureWatcher<Decoding>::finished, this, &PictureSlider::OnDecoded);
    // The slider waits for its decoding when it goes, at the application's
    // end too.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &PictureSlider::StopDecoding);
    setObjectName(QStringLiteral("pictureSlider"));
    setFixedSize(SliderWidth, SliderHeight);
    setAttribute(Qt::WA_MouseTracking);
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(SliderHeight);
    m_caption = new QLabel(QStringLiteral("- / 0"), this);
    m_caption->setObjectName(QStringLiteral("pictureCaption"));
    // The caption is the server's alternative text: text, never markup.
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setProperty("customStyle", QStringLiteral("labelKelvonCaptionSmall"));
    layout->addWidget(m_caption);
}

PictureSlider::~PictureSlider()
{
    m_decoding.disconnect(this);
    if (m_stop)
        m_stop->store(true);
    m_decoding.waitForFinished();
}

void PictureSlider::StopDecoding()
{
    if (m_stop)
        m_stop->store(true);
    // Whatever the running decoding gives is for no picture shown.
    ++m_request;
    m_nextIndex = -1;
}

void PictureSlider::UpdateUi(QVector<Data::VenueDatabase::Picture>* pictures)
{
    if (pictures)
    {
        if (!m_pictures.isSharedWith(*pictures))
        {
            m_pictures = *pictures;
            m_decoded.clear();
            m_keptOrder.clear();
            ++m_picturesGeneration;
        }
        ShowVenuePic(0);
    }
    SetVenuePicButtonsStatus();
}

void PictureSlider::ShowVenuePic(short step)
{
    if (m_pictures.isEmpty())
    {
        m_decoded.clear();
        m_keptOrder.clear();
        // A running decoding is for pictures no longer shown.
        ++m_request;
        m_nextIndex = -1;
        m_picture = QPixmap();
        m_message = QStringLiteral("No Image");
    }
    else
    {
        const short count = short(m_pictures.size());
        short index = 0;
        if (step == 1)
        {
            index = short(m_index + 1);
            if (index >= count)
                index = 0;
        }
        else if (step == -1)
        {
            index = short(m_index - 1);
            if (index < 0)
                index = short(count - 1);
        }
        else if (step != 0)
        {
            SetVenuePicButtonsStatus();
            return;
        }
        m_index = index;
        StartDecoding(index);
    }
    SetVenuePicButtonsStatus();
    update();
}

void PictureSlider::StartDecoding(short index)
{
    // Nothing of the picture before stays drawn under the new caption.
    m_picture = QPixmap();
    m_message.clear();
    ++m_request;
    const auto decoded = m_decoded.constFind(index);
    if (decoded != m_decoded.constEnd())
    {
        // The running decoding, if any, is for a picture no longer shown.
        m_nextIndex = -1;
        if (m_stop)
            m_stop->store(true);
        Show(decoded.value());
        return;
    }
    m_nextIndex = index;
    if (!m_decodingBusy)
        LaunchDecoding();
    else if (m_stop)
        m_stop->store(true);
}

void PictureSlider::LaunchDecoding()
{
    m_decodingBusy = true;
    m_decodingRequest = m_request;
    m_decodingIndex = m_nextIndex;
    m_decodingGeneration = m_picturesGeneration;
    const QByteArray data = m_pictures.at(m_nextIndex).GetPictureData();
    m_nextIndex = -1;
    setCursor(Qt::BusyCursor);
    m_stop = std::make_shared<std::atomic_bool>(false);
    const std::shared_ptr<const std::atomic_bool> stop = m_stop;
    m_decoding.setFuture(QtConcurrent::run(&m_pool, [data, stop]() {
        Decoding decoding;
        Data::VenueDatabase::PictureDecoder::Report report;
        decoding.image = Data::VenueDatabase::PictureDecoder::Decode(data, LargestPicture, &report, stop.get());
        decoding.result = report.result;
        decoding.format = report.format;
        return decoding;
    }));
}

void PictureSlider::OnDecoded()
{
    using Data::VenueDatabase::PictureDecoder;
    const Decoding decoding = m_decoding.result();
    m_decodingBusy = false;
    m_stop.reset();
    // A stopped decoding says nothing of its picture; any other result is
    // the picture's for as long as the same pictures are shown.
    if (decoding.result != PictureDecoder::Stopped && m_decodingGeneration == m_picturesGeneration)
        Keep(m_decodingIndex, decoding);
    if (m_decodingRequest != m_request)
    {
        // Asked for another picture meanwhile, or for none.
        if (m_nextIndex >= 0 && m_nextIndex < m_pictures.size())
            LaunchDecoding();
        else
            unsetCursor();
        return;
    }
    unsetCursor();
    Show(decoding);
}

void PictureSlider::Keep(short index, const Decoding& decoding)
{
    // Refusals take no pixels and are always kept; the pictures kept take
    // at most MostKeptBytes, the ones kept longest making room first.
    qint64 kept = decoding.image.sizeInBytes();
    for (short other : qAsConst(m_keptOrder))
        kept += m_decoded.value(other).image.sizeInBytes();
    while (kept > MostKeptBytes && !m_keptOrder.isEmpty())
    {
        const short oldest = m_keptOrder.takeFirst();
        kept -= m_decoded.value(oldest).image.sizeInBytes();
        m_decoded.remove(oldest);
    }
    m_decoded.insert(index, decoding);
    if (!decoding.image.isNull())
        m_keptOrder.append(index);
}

QString PictureSlider::MessageOf(const Decoding& decoding)
{
    using Data::VenueDatabase::PictureDecoder;
    switch (decoding.result)
    {
    case PictureDecoder::Decoded:
        return {};
    case PictureDecoder::TooLarge:
        return QStringLiteral("Image too large");
    case PictureDecoder::OverBudget:
        return QStringLiteral("Image takes too long to decode");
    case PictureDecoder::Unshown:
        return QStringLiteral("%1 images are not shown").arg(QString::fromLatin1(decoding.format));
    case PictureDecoder::Undecodable:
    case PictureDecoder::Stopped:
        break;
    }
    return QStringLiteral("Image failure");
}

void PictureSlider::Show(const Decoding& decoding)
{
    m_picture = QPixmap::fromImage(decoding.image);
    m_message = MessageOf(decoding);
    update();
}

bool PictureSlider::IsDecoding() const
{
    return m_decodingBusy || m_nextIndex >= 0;
}

void PictureSlider::SetVenuePicButtonsStatus()
{
    if (m_pictures.isEmpty() || m_index < 0 || m_index >= m_pictures.size())
    {
        m_caption->setText(QStringLiteral("- / 0"));
        return;
    }
    // The caption's one line under the picture, its count first: a caption
    // from the server that would not fit ends in "…", and the log keeps it
    // whole.
    const QString description = m_pictures.at(m_index).GetAlternativeDescription();
    const QString caption = QStringLiteral("%1 / %2 %3")
                                .arg(m_index + 1)
                                .arg(m_pictures.size())
                                .arg(ShownText::Line(description, ShownText::NoteLength));
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    m_caption->ensurePolished();
    const QString shown =
        m_caption->fontMetrics().elidedText(caption, Qt::ElideRight, SliderWidth - margins.left() - margins.right());
    if (!ShownText::ShownWhole(description, ShownText::NoteLength, 1) || shown != caption)
    {
        qCInfo(kelvon::Data::VenueDatabase::vdb()).noquote()
            << "The caption of picture" << m_index + 1 << "is shown cut; the whole caption:" << description;
    }
    m_caption->setText(shown);
}

void PictureSlider::ResetUi() const
{
    m_caption->setText(QStringLiteral("- / 0"));
}

void PictureSlider::SetDayMode(bool dayMode)
{
    m_dayMode = dayMode;
    update();
}

QString PictureSlider::GetMessage() const
{
    return m_message;
}

QFont PictureSlider::MessageFont() const
{
    QFont font = m_messageFont;
    const qreal room = MessageArea.width() - 2 * MessageMargin;
    const qreal width = QFontMetricsF(font, const_cast<PictureSlider*>(this)).horizontalAdvance(m_message);
    if (width > room)
        font.setPointSizeF(MessagePointSize * room / width);
    return font;
}

QRect PictureSlider::GetMessageRect() const
{
    if (m_message.isEmpty())
        return {};
    return QFontMetrics(MessageFont(), const_cast<PictureSlider*>(this))
        .boundingRect(MessageArea, Qt::AlignCenter, m_message);
}

QPixmap PictureSlider::GetCurrentPicture() const
{
    return m_picture;
}

QString PictureSlider::GetCaption() const
{
    return m_caption->text();
}

short PictureSlider::GetCurrentIndex() const
{
    return m_index;
}

void PictureSlider::mousePressEvent(QMouseEvent* event)
{
    if (m_pictures.size() >= 2)
    {
        const QPoint point = Rounded(event->localPos());
        if (LeftArea.contains(point))
            ShowVenuePic(-1);
        else if (RightArea.contains(point))
            ShowVenuePic(1);
    }
    QWidget::mousePressEvent(event);
}

void PictureSlider::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = Rounded(event->localPos());
    if (m_pictures.size() >= 2)
    {
        const bool left = LeftArea.contains(point);
        const bool right = RightArea.contains(point);
        if (left != m_overLeft)
        {
            m_overLeft = left;
            update();
        }
        else if (right != m_overRight)
        {
            m_overRight = right;
            update();
        }
    }
    const bool band = CaptionBand.contains(point);
    if (band != m_overCaption)
    {
        m_overCaption = band;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void PictureSlider::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, SliderWidth, SliderHeight), Qt::black);

    const QColor band = m_dayMode ? Qt::white : Qt::black;
    // Without a picture the arrows stand on the black field in either look,
    // and the caption (in the look's text colour) on a band of its own.
    const bool picture = !m_picture.isNull();
    const QColor arrow = m_dayMode && picture ? Qt::black : Qt::white;
    if (picture)
    {
        const QSize size = m_picture.size() / m_picture.devicePixelRatioF();
        const int x = int(std::lround((SliderWidth - size.width()) * 0.5));
        const int y = int(std::lround((SliderHeight - size.height()) * 0.5));
        painter.drawPixmap(x, y, m_picture);
    }
    QColor shade = band;
    shade.setAlpha(m_overCaption || !picture ? 194 : 96);
    painter.fillRect(CaptionBand, shade);
    if (m_pictures.size() >= 2)
    {
        QPen pen(arrow, 3.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        auto drawSide = [&](bool highlighted, const QRect& highlight, int from, int to, const QRectF& circle,
                            const QPolygon& line) {
            if (highlighted)
            {
                QLinearGradient gradient(from, 0, to, 0);
                gradient.setColorAt(0, QColor(255, 255, 255, 0));
                gradient.setColorAt(1, QColor(255, 255, 255, 128));
                painter.fillRect(highlight, gradient);
                QPainterPath path;
                path.addEllipse(circle);
                painter.fillPath(path, arrow == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white));
            }
            painter.setPen(pen);
            painter.drawPolyline(line);
        };
        drawSide(m_overLeft, LeftHighlight, 45, 0, LeftCircle, QPolygon({{22, 113}, {15, 120}, {22, 127}}));
        drawSide(m_overRight, RightHighlight, 455, 500, RightCircle, QPolygon({{478, 113}, {485, 120}, {478, 127}}));
    }
    if (!m_message.isEmpty())
    {
        painter.setPen(QColor(128, 128, 128));
        painter.setFont(MessageFont());
        painter.drawText(MessageArea, Qt::AlignCenter, m_message);
    }
}
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon

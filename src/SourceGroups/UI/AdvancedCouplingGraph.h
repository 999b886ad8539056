#pragma once

#include <QColor>
#include <QGraphicsWidget>
#include <QPointF>
#include <QRectF>
#include <QVector>

namespace kelvon
{
namespace Gui
{
namespace Graphics
{
// The kinds of biquad sections the graph evaluates; any value outside
// 1 to 15 passes the signal unchanged, like NoFilter.
enum BiQuadType : qint32
{
    NoFilter = 0,
    LowPassFirstOrder = 1,
    LowPassSecondOrder = 2,
    HighPassFirstOrder = 3,
    HighPassSecondOrder = 4,
    AllPassFirstOrder = 5,
    AllPassSecondOrder = 6,
    BandPass = 7,
    Peak = 8,
    LowShelfFirstOrder = 9,
    LowShelfSecondOrder = 10,
    HighShelfFirstOrder = 11,
    HighShelfSecondOrder = 12,
    LowShelfConstantQ = 13,
    HighShelfConstantQ = 14,
    Notch = 15
};

// One filter section of a table. Only the type, frequency (Hz), Q and gain
// (dB) enter the curves; the integers name the row.
struct AdvancedCouplingFilterDataEntry
{
    qint32 id;
    qint32 midPos;
    qint32 lowPos;
    qint32 section;
    BiQuadType biquadType;
    double frequency;
    double q;
    double gain;
};

// The coupling filter of every (mid, low) position pair: mid positions 1 to
// 17 (0 to -8 dB), low positions 1 to 21 (-5 to +5 dB), six sections each,
// ordered by mid, low, section. Generated; see tools/CouplingFilterTable.
constexpr int CplFilterMidPositions = 17;
constexpr int CplFilterLowPositions = 21;
constexpr int CplFilterSectionsPerPair = 6;
constexpr int CplFilterSectionCount = CplFilterMidPositions * CplFilterLowPositions * CplFilterSectionsPerPair;
extern const AdvancedCouplingFilterDataEntry cplFilter[CplFilterSectionCount];
// The fixed reference response the coupling filter is drawn over.
constexpr int ZeroCurveSectionCount = 8;
extern const AdvancedCouplingFilterDataEntry zeroCurveFilter[ZeroCurveSectionCount];

// The frequency grid of the curves: fmin, count - 2 interior points that
// step by (fmax / fmin)^(1 / count), fmax. Returns the number of points.
int GetFrequencies(float fmin, float fmax, int count, QVector<float>& frequencies);
// The power ratio |H|^2 of one section at the frequency f (Hz).
double CalculateFilter(float f, float q, float gainDb, float sectionFrequency, BiQuadType type);
// Adds the response in dB of every section to the amplitudes, one per grid
// frequency.
void FillAmplitudes(
    const QVector<float>& frequencies, QVector<AdvancedCouplingFilterDataEntry> sections, QVector<float>& amplitudes);
// The six sections of the coupling filter for the two values (dB); empty
// when a value lies outside the table.
QVector<AdvancedCouplingFilterDataEntry> CouplingFilterSections(float cplLow, float cplMid);
// The area of a rectangle the curves are laid out in: one grid point per
// pixel column, 1.84 times as wide as high, on the bottom edge or centred.
QRectF CouplingPlotArea(const QRectF& rect);

// A schematic of the coupling filter of a main array: the grey reference
// response and over it the same response with the coupling filter of the
// low and mid values, both as filled areas over 22 Hz to 39 kHz.
class AdvancedCouplingGraph : public QGraphicsWidget
{
    Q_OBJECT
    Q_PROPERTY(int type READ type)
    Q_PROPERTY(float CplLow READ GetCplLow WRITE SetCplLow FINAL)
    Q_PROPERTY(float CplMid READ GetCplMid WRITE SetCplMid FINAL)
    Q_PROPERTY(QColor CplLowColor READ GetCplLowColor WRITE SetCplLowColor FINAL)
    Q_PROPERTY(QColor CplMidColor READ GetCplMidColor WRITE SetCplMidColor FINAL)
    Q_PROPERTY(QColor ZeroCurveColor READ GetZeroCurveColor WRITE SetZeroCurveColor FINAL)
    // Reads true while the curves are shown; writing true shows them.
    Q_PROPERTY(bool HideCurve READ IsCurveVisible WRITE SetCurveVisible FINAL)

public:
    enum Flag
    {
        NoCplCurve = 1,
        NoCurves = 2
    };

    AdvancedCouplingGraph(double x1, double y1, double x2, double y2, QGraphicsItem* parent = nullptr);
    AdvancedCouplingGraph(const QRectF& rect, QGraphicsItem* parent = nullptr);
    explicit AdvancedCouplingGraph(QGraphicsItem* parent = nullptr);
    ~AdvancedCouplingGraph() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

    float GetCplLow() const;
    float GetCplMid() const;
    void SetCplLow(float dB);
    void SetCplMid(float dB);
    QColor GetCplLowColor() const;
    QColor GetCplMidColor() const;
    QColor GetZeroCurveColor() const;
    void SetCplLowColor(const QColor& color);
    void SetCplMidColor(const QColor& color);
    void SetZeroCurveColor(const QColor& color);
    bool IsCurveVisible() const;
    void SetCurveVisible(bool visible);
    bool GetFlag(Flag flag) const;
    void SetFlag(Flag flag, bool on);
    int GetFlags() const;

    // Replaces both point lists with the curves laid out in the rectangle
    // (item coordinates). A coupling value outside the table leaves the
    // coupling curve empty.
    void CalculateCurves(const QRectF& rect);
    // Smooths y pixel values in place and leaves them with one highest
    // point; the height is that of the rectangle the curve was laid out in.
    void SmoothCurve(QVector<float>& curve, double height) const;
    const QVector<QPointF>& GetZeroCurvePoints() const;
    const QVector<QPointF>& GetCplCurvePoints() const;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    float m_cplLow = 0.0f;
    float m_cplMid = 0.0f;
    QColor m_cplLowColor{210, 110, 110};
    QColor m_cplMidColor{50, 155, 205};
    QColor m_zeroCurveColor{125, 125, 125};
    int m_flags = 0;
    QVector<QPointF> m_zeroCurve;
    QVector<QPointF> m_cplCurve;
};
} // namespace Graphics
} // namespace Gui
} // namespace kelvon

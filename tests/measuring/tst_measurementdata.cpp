/*
 * Checks that a MeasurementData, a point with a complex value, survives its accessors, its XML
 * attributes, its binary stream and a QVariant unchanged. The comparisons of contents go through
 * SameContents, which is exact, while the class's own == has a tolerance and gets a table of its
 * own. Reading tests start from an object filled with conspicuous numbers, so a field the reader
 * leaves alone shows up. The test functions share no state and can run in any order.
 */
#include "Measuring/Data/MeasurementData.h"

#include <QDataStream>
#include <QDomDocument>
#include <QObject>
#include <QVariant>
#include <QtTest>

#include <cmath>
#include <limits>

namespace
{

bool SameContents(const MeasurementData& a, const MeasurementData& b)
{
    return a.point().x() == b.point().x() && a.point().y() == b.point().y() && a.point().z() == b.point().z()
        && a.value().real() == b.value().real() && a.value().imag() == b.value().imag();
}

// The caller passes the document in and keeps it, so the tree outlives this function and the
// returned root element stays usable.
QDomElement ElementFrom(QDomDocument& document, const QString& xml)
{
    // A typo in a fixture ends the whole run through qFatal, rather than passing as a reader that
    // found no attributes.
    QString error;
    if (!document.setContent(xml, &error))
        qFatal("fixture does not parse: %s", qPrintable(error));
    return document.documentElement();
}

} // namespace

class TestMeasurementData : public QObject
{
    Q_OBJECT

private slots:
    void defaultAndAccessors();
    // Qt Test runs a slot ending in _data first, then the slot of the same name once for each row
    // it added.
    void equality_data();
    void equality();
    void xmlRoundTrip_data();
    void xmlRoundTrip();
    void xmlRead_data();
    void xmlRead();
    void streamLayout();
    void streamRoundTrip();
    void streamOfUnknownVersion();
    void streamRunningDry();
    void listMetaType();
};

void TestMeasurementData::defaultAndAccessors()
{
    const MeasurementData empty;
    QVERIFY(SameContents(empty, MeasurementData(Point(0, 0, 0), Complex(0, 0))));

    // The point goes in with a name and comes out without one: both the constructor and setPoint
    // keep the coordinates alone.
    MeasurementData data(Point(1, 2, 3, QStringLiteral("listener")), Complex(94.5, 0));
    QVERIFY(data.point().GetName().isEmpty());
    QCOMPARE(data.point().z(), 3.0);
    QCOMPARE(data.value().real(), 94.5);

    data.setPoint(Point(-1, -2, -3, QStringLiteral("other")));
    data.setValue(Complex(0.5, -0.25));
    QVERIFY(SameContents(data, MeasurementData(Point(-1, -2, -3), Complex(0.5, -0.25))));
    QVERIFY(data.point().GetName().isEmpty());

    MeasurementData assigned;
    assigned = data;
    QVERIFY(SameContents(assigned, data));
}

void TestMeasurementData::equality_data()
{
    QTest::addColumn<MeasurementData>("a");
    QTest::addColumn<MeasurementData>("b");
    QTest::addColumn<bool>("equal");

    // One value for both sides, so that in the rows using it the coordinates alone decide.
    const Complex v(80, 1);
    QTest::newRow("coordinates within 0.9 mm")
        << MeasurementData(Point(0, 0, 0), v) << MeasurementData(Point(0.0009, -0.0009, 0.0009), v) << true;
    // The difference is exactly 0.001 here, so the limit itself already counts as different;
    // 0.0009 in the row above does not.
    QTest::newRow("a whole millimetre apart")
        << MeasurementData(Point(0, 0, 0), v) << MeasurementData(Point(0.001, 0, 0), v) << false;
    QTest::newRow("z apart") << MeasurementData(Point(5, 5, 0), v) << MeasurementData(Point(5, 5, 0.002), v) << false;
    // Real and imaginary part are each off by 0.0009 and still match, while a real part off by
    // 0.01 in the next row does not.
    QTest::newRow("values within the complex tolerance")
        << MeasurementData(Point(1, 1, 1), Complex(80, 1)) << MeasurementData(Point(1, 1, 1), Complex(80.0009, 0.9991))
        << true;
    QTest::newRow("values apart") << MeasurementData(Point(1, 1, 1), Complex(80, 1))
                                  << MeasurementData(Point(1, 1, 1), Complex(80.01, 1)) << false;
    // NaN compares false with everything, itself included, so even two identically built objects
    // must come out as different.
    QTest::newRow("NaN coordinate is never equal")
        << MeasurementData(Point(qQNaN(), 0, 0), v) << MeasurementData(Point(qQNaN(), 0, 0), v) << false;
}

void TestMeasurementData::equality()
{
    QFETCH(MeasurementData, a);
    QFETCH(MeasurementData, b);
    QFETCH(bool, equal);

    // Asked in both directions, since a tolerance test that forgets the absolute value passes one
    // way and fails the other.
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

void TestMeasurementData::xmlRoundTrip_data()
{
    QTest::addColumn<MeasurementData>("data");

    QTest::newRow("plain numbers") << MeasurementData(Point(1.5, -2, 0), Complex(96.25, 0));
    // Thirds and sevenths have no finite binary or decimal form, so a double needs up to 17
    // significant digits to come back the same. Text cut to the usual 6 digits would turn 1/3 into
    // 0.333333 and fail.
    QTest::newRow("full precision") << MeasurementData(
        Point(1.0 / 3.0, -2.0 / 7.0, 1e-17), Complex(M_PI, -std::exp(1.0)));
    // Magnitudes that need an exponent in the text. The sign of -0.0 may get lost without failing,
    // as SameContents treats both zeros alike.
    QTest::newRow("large and small") << MeasurementData(
        Point(1e300, -1e-300, 1800), Complex(-0.0, 123456789.123456789));
}

void TestMeasurementData::xmlRoundTrip()
{
    QFETCH(MeasurementData, data);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Point"));
    QVERIFY(data.Write(element));
    for (const char* name : {"x", "y", "z", "real", "imag"})
        QVERIFY2(element.hasAttribute(QLatin1String(name)), name);

    // Through the text form, as a file holds it.
    document.appendChild(element);
    QDomDocument reread;
    QVERIFY(reread.setContent(document.toString()));

    // Starts from nines, which occur in no row, so an attribute that Read skips cannot pass for a
    // restored one.
    MeasurementData back(Point(9, 9, 9), Complex(9, 9));
    QVERIFY(back.Read(reread.documentElement()));
    QVERIFY(SameContents(back, data));
}

void TestMeasurementData::xmlRead_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<MeasurementData>("expected");

    QTest::newRow("no attributes give zeros") << "<Point/>" << MeasurementData(Point(0, 0, 0), Complex(0, 0));
    QTest::newRow("missing attributes give 0")
        << "<Point x=\"2\" imag=\"-1.5\"/>" << MeasurementData(Point(2, 0, 0), Complex(0, -1.5));
    // A text that does not parse as a whole gives 0: "1,5" is not cut to 1, and the empty text
    // counts as no number. Exponents do parse, 7e1 being 70.
    QTest::newRow("text that is no number gives 0") << "<Point x=\"abc\" y=\"1,5\" z=\"3\" real=\"\" imag=\"7e1\"/>"
                                                    << MeasurementData(Point(0, 0, 3), Complex(0, 70));
    // Attribute names are case-sensitive, so X="100" must not replace x="1".
    QTest::newRow("other attributes are ignored") << "<Point x=\"1\" y=\"2\" z=\"3\" real=\"4\" imag=\"5\" X=\"100\"/>"
                                                  << MeasurementData(Point(1, 2, 3), Complex(4, 5));
}

void TestMeasurementData::xmlRead()
{
    QFETCH(QString, xml);
    QFETCH(MeasurementData, expected);

    QDomDocument document;
    // The eights must be gone afterwards: a missing or unreadable attribute sets its field to 0
    // instead of keeping the old number, and Read still returns true.
    MeasurementData data(Point(8, 8, 8), Complex(8, 8));
    QVERIFY(data.Read(ElementFrom(document, xml)));
    QVERIFY(SameContents(data, expected));
}

void TestMeasurementData::streamLayout()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << MeasurementData(Point(1, 2, 3), Complex(4, 5));
    }
    // One version byte and five doubles of 8 bytes each, 41 bytes in all, with no padding or
    // length in between.
    QCOMPARE(bytes.size(), 1 + 5 * int(sizeof(double)));
    QCOMPARE(bytes.at(0), char(MeasurementData::m_streamVersion));
    // Pins the number itself, because streams already written carry it; raising it changes what
    // old data means to the reader.
    QCOMPARE(MeasurementData::m_streamVersion, qint8(1));

    QDataStream in(bytes);
    qint8 version = 0;
    double values[5] = {};
    in >> version;
    // Reads the fields one by one without the class's own operator, so a writer and reader that
    // swapped fields in the same way would still be caught.
    for (double& value : values)
        in >> value;
    QCOMPARE(version, qint8(1));
    QCOMPARE(values[0], 1.0);
    QCOMPARE(values[2], 3.0);
    QCOMPARE(values[3], 4.0);
    QCOMPARE(values[4], 5.0);
}

void TestMeasurementData::streamRoundTrip()
{
    const QList<MeasurementData> list{MeasurementData(Point(1.0 / 3.0, -7, 0.25), Complex(101.5, -1e-9)),
        MeasurementData(Point(0, 0, 0), Complex(0, 0)), MeasurementData(Point(-1800, 1800, 150), Complex(-3, 3))};

    for (const QDataStream::ByteOrder order : {QDataStream::BigEndian, QDataStream::LittleEndian})
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // The byte order is not part of the stream, so writer and reader must each be set to
            // the same one before the first transfer.
            out.setByteOrder(order);
            out << list;
        }
        QDataStream in(bytes);
        in.setByteOrder(order);
        QList<MeasurementData> back;
        in >> back;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(back.size(), list.size());
        for (int i = 0; i < list.size(); ++i)
            QVERIFY(SameContents(back.at(i), list.at(i)));
    }
}

void TestMeasurementData::streamOfUnknownVersion()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // A complete record except for the version, which leaves the version byte as the sole
        // reason to refuse it.
        out << qint8(2) << 1.0 << 2.0 << 3.0 << 4.0 << 5.0;
    }
    QDataStream in(bytes);
    MeasurementData data(Point(7, 8, 9), Complex(10, 11));
    in >> data;
    QVERIFY(SameContents(data, MeasurementData(Point(7, 8, 9), Complex(10, 11))));
    // Reading stops right behind the version byte and the 40 bytes of numbers stay unread, so the
    // stream cannot be used to go on to a next record.
    QCOMPARE(in.device()->pos(), qint64(1));
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
}

void TestMeasurementData::streamRunningDry()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Four doubles where five belong, so the record breaks off before the imaginary part.
        out << qint8(1) << 1.0 << 2.0 << 3.0 << 4.0;
    }
    QDataStream in(bytes);
    MeasurementData data(Point(7, 8, 9), Complex(10, 11));
    in >> data;
    // Unlike an unknown version, a short record does overwrite the object: the four numbers
    // present arrive, and the missing one becomes 0 because QDataStream zeroes a double it cannot
    // read. The status is what tells the caller.
    QVERIFY(SameContents(data, MeasurementData(Point(1, 2, 3), Complex(4, 0))));
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
}

void TestMeasurementData::listMetaType()
{
    MeasurementData::RegisterMetaTypes();
    // Lookup by text finds a type only once it has been registered under exactly this spelling, so
    // the call above must come first.
    const int id = QMetaType::type("QList<MeasurementData>");
    QVERIFY(id != QMetaType::UnknownType);
    QCOMPARE(id, qMetaTypeId<QList<MeasurementData>>());

    const QList<MeasurementData> list{MeasurementData(Point(1, 2, 3), Complex(4, 5))};
    // Builds the variant from the id found by name and a pointer to the list, of which QVariant
    // takes a copy.
    const QVariant variant(id, &list);
    const QList<MeasurementData> back = variant.value<QList<MeasurementData>>();
    QCOMPARE(back.size(), 1);
    QVERIFY(SameContents(back.first(), list.first()));
}

// No application object is created, as nothing here needs an event loop. The moc output is
// included below because the Q_OBJECT class lives in a source file.
QTEST_APPLESS_MAIN(TestMeasurementData)
#include "tst_measurementdata.moc"

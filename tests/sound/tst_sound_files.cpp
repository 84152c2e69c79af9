// The shipped sounds: one for every cue, each short, unclipped and as loud as the others, and
// each told apart from every other by its own signature (its length and its spectrum).

#include "platform/sound/sound_cue.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace dovrinel {

namespace {

constexpr int kRate = 44100;

QString shippedPath(SoundCue cue)
{
    return QStringLiteral(DOVRINEL_SOURCE_DIR "/assets/sounds/%1.wav").arg(QString::fromLatin1(soundCueName(cue).data()));
}

struct Clip {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<double> samples;  // full scale 1.0
};

// Reads a canonical WAV file: a RIFF header, a "fmt " chunk and a "data" chunk.
Clip readWav(const QString& path)
{
    QFile file(path);
    Clip clip;
    if (!file.open(QIODevice::ReadOnly))
        return clip;
    const QByteArray bytes = file.readAll();
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE" || bytes.mid(12, 4) != "fmt "
        || bytes.mid(36, 4) != "data" || u16(20) != 1)
        return clip;
    clip.channels = u16(22);
    clip.rate = static_cast<int>(u32(24));
    clip.bits = u16(34);
    const qsizetype count = std::min<qsizetype>(u32(40), bytes.size() - 44) / 2;
    for (qsizetype i = 0; i < count; ++i)
        clip.samples.push_back(qFromLittleEndian<qint16>(bytes.constData() + 44 + 2 * i) / 32768.0);
    return clip;
}

double peakDbfs(const std::vector<double>& samples)
{
    double peak = 0;
    for (const double s : samples)
        peak = std::max(peak, std::abs(s));
    return 20 * std::log10(peak);
}

// The game's loudness measure: the mean power of the 10 ms blocks louder than -40 dBFS, in dB
// against a full-scale square wave.
double gatedLoudness(const std::vector<double>& samples)
{
    constexpr std::size_t block = kRate / 100;
    double sum = 0;
    std::size_t counted = 0;
    for (std::size_t start = 0; start + block <= samples.size(); start += block) {
        double power = 0;
        for (std::size_t i = start; i < start + block; ++i)
            power += samples[i] * samples[i];
        if (power / block > 1e-4) {
            sum += power;
            counted += block;
        }
    }
    return 10 * std::log10(sum / counted);
}

void fft(std::vector<std::complex<double>>& a)
{
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// A sound's signature: how long it lasts and how its energy spreads over eight octaves
// (62.5 Hz to 16 kHz), as shares of the whole.
struct Signature {
    double seconds = 0;
    std::array<double, 8> bands{};
};

Signature signatureOf(const std::vector<double>& samples)
{
    constexpr std::size_t frame = 2048;
    Signature signature;
    signature.seconds = static_cast<double>(samples.size()) / kRate;
    for (std::size_t start = 0; start < samples.size(); start += frame / 2) {
        std::vector<std::complex<double>> spectrum(frame);
        for (std::size_t i = 0; i < frame && start + i < samples.size(); ++i) {
            const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / frame);
            spectrum[i] = samples[start + i] * window;
        }
        fft(spectrum);
        for (std::size_t bin = 1; bin < frame / 2; ++bin) {
            const double hz = static_cast<double>(bin) * kRate / frame;
            const int band = static_cast<int>(std::floor(std::log2(hz / 62.5)));
            if (band >= 0 && band < 8)
                signature.bands[static_cast<std::size_t>(band)] += std::norm(spectrum[bin]);
        }
    }
    double total = 0;
    for (const double energy : signature.bands)
        total += energy;
    for (double& energy : signature.bands)
        energy /= total;
    return signature;
}

// How far apart two spectra are: the share of energy that would have to move between octaves.
double spectralDistance(const Signature& a, const Signature& b)
{
    double distance = 0;
    for (std::size_t i = 0; i < a.bands.size(); ++i)
        distance += std::abs(a.bands[i] - b.bands[i]);
    return distance / 2;
}

}  // namespace

class TestSoundFiles : public QObject {
    Q_OBJECT

private slots:
    void everyCueHasItsFileInTheGamesFormat_data()
    {
        QTest::addColumn<int>("cue");
        for (const SoundCue cue : allSoundCues)
            QTest::newRow(soundCueName(cue).data()) << static_cast<int>(cue);
    }

    void everyCueHasItsFileInTheGamesFormat()
    {
        QFETCH(int, cue);
        const Clip clip = readWav(shippedPath(static_cast<SoundCue>(cue)));
        QCOMPARE(clip.channels, 1);
        QCOMPARE(clip.rate, kRate);
        QCOMPARE(clip.bits, 16);
        QVERIFY(!clip.samples.empty());
        // The game reads them from its resources.
        QVERIFY(QFile::exists(
            QStringLiteral(":/assets/sounds/%1.wav").arg(soundCueName(static_cast<SoundCue>(cue)).data())));
    }

    void eachIsShortUnclippedAndAsLoudAsTheOthers()
    {
        double softest = 0;
        double loudest = -200;
        for (const SoundCue cue : allSoundCues) {
            const Clip clip = readWav(shippedPath(cue));
            const double seconds = static_cast<double>(clip.samples.size()) / kRate;
            const double peak = peakDbfs(clip.samples);
            const double loudness = gatedLoudness(clip.samples);
            qInfo("%-12s %.3f s  peak %6.2f dBFS  loudness %6.2f dBFS", soundCueName(cue).data(), seconds, peak,
                  loudness);
            QVERIFY2(seconds <= 1.5, soundCueName(cue).data());
            QVERIFY2(peak < -1.0, soundCueName(cue).data());
            softest = std::min(softest, loudness);
            loudest = std::max(loudest, loudness);
        }
        QVERIFY2(loudest - softest <= 3.0, qPrintable(QStringLiteral("loudness from %1 to %2 dBFS")
                                                          .arg(softest, 0, 'f', 2)
                                                          .arg(loudest, 0, 'f', 2)));
    }

    // Two sounds are told apart when their lengths differ by 40 ms or more, or a fifth of their
    // energy lies in other octaves.
    void everyTwoSoundsDifferByTheirSignature()
    {
        std::vector<Signature> signatures;
        for (const SoundCue cue : allSoundCues)
            signatures.push_back(signatureOf(readWav(shippedPath(cue)).samples));
        for (std::size_t a = 0; a < signatures.size(); ++a) {
            for (std::size_t b = a + 1; b < signatures.size(); ++b) {
                const double lengths = std::abs(signatures[a].seconds - signatures[b].seconds);
                const double spectra = spectralDistance(signatures[a], signatures[b]);
                const QString pair = QStringLiteral("%1 and %2: %3 s apart, spectra %4 apart")
                                         .arg(soundCueName(allSoundCues[a]).data(), soundCueName(allSoundCues[b]).data())
                                         .arg(lengths, 0, 'f', 3)
                                         .arg(spectra, 0, 'f', 3);
                QVERIFY2(lengths >= 0.04 || spectra >= 0.2, qPrintable(pair));
            }
        }
    }
};

}  // namespace dovrinel

QTEST_GUILESS_MAIN(dovrinel::TestSoundFiles)
#include "tst_sound_files.moc"

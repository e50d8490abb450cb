// The studio's scene preview on a 24-megapixel photo (6000 x 4000 JPEG):
//
//   BM_LoadPhoto        reading the photo once (decoding, turning, the crop
//                       frame's copy, the photo's sixteen colours)
//   BM_QuickPicture     one change of crop: the quick picture alone
//   BM_ExactPicture     the same with the build's quantizer
//   BM_PreviewUpdate    a change of crop to its quick picture in the window
//                       thread, through the renderer's worker: what a person
//                       waits for while dragging
//
// The photo is a real one when the desktop's backgrounds are installed
// (scaled to 6000 x 4000), else a painted one.

#include "authoring/scene_geometry.h"
#include "studio/installation_builder.h"
#include "studiowindow/photo_preview.h"
#include "studiowindow/preview_renderer.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir *temp = nullptr;

const QString &photoPath()
{
    static const QString path = [] {
        const QString file = temp->filePath(QStringLiteral("photo-24mp.jpg"));
        const QString real = QStringLiteral("/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg");
        QImage photo;
        if (QFileInfo::exists(real)) {
            QImageReader::setAllocationLimit(1024);
            photo = QImage(real).scaled(6000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        if (photo.isNull()) {
            photo = QImage(6000, 4000, QImage::Format_RGB32);
            QPainter p(&photo);
            QLinearGradient sky(0, 0, 6000, 4000);
            sky.setColorAt(0, QColor(90, 140, 220));
            sky.setColorAt(1, QColor(230, 200, 150));
            p.fillRect(photo.rect(), sky);
            for (int i = 0; i < 200; ++i) {
                p.setBrush(QColor::fromHsv(i * 37 % 360, 180, 200));
                p.drawEllipse(QPoint(i * 997 % 6000, i * 613 % 4000), 40 + i % 200, 30 + i % 150);
            }
        }
        photo.save(file, "JPEG", 90);
        return file;
    }();
    return path;
}

const LoadedPhoto &loaded()
{
    static const LoadedPhoto photo = LoadPhoto(photoPath());
    return photo;
}

// The crop of the n-th change: the largest, moved a few pixels each time.
QRectF cropOf(int n)
{
    const QSize size = loaded().full.size();
    const double width = size.width() * 0.8;
    const double height = width * kImageHeight / kImageWidth;
    return QRectF(100 + (n % 50) * 7, 200 + (n % 30) * 5, width, height);
}

const QVector<QPoint> kPositions = {{100, 120}, {300, 150}, {500, 90}, {200, 180}, {420, 70}};

void BM_LoadPhoto(benchmark::State &state)
{
    for (auto _ : state) {
        const LoadedPhoto photo = LoadPhoto(photoPath());
        benchmark::DoNotOptimize(photo.full.constBits());
    }
}
BENCHMARK(BM_LoadPhoto)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QuickPicture(benchmark::State &state)
{
    const LoadedPhoto &photo = loaded();
    int n = 0;
    for (auto _ : state) {
        const CropMapping mapping{cropOf(n++)};
        const QImage shown = ShownPicture(ComposeScenePicture(
            SceneCanvas(photo.full, mapping.pictureSource()), kPositions,
            [&](const QImage &p, const QVector<QRgb> &) { return RemapToPalette(p, photo.palette); }));
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_QuickPicture)->Unit(benchmark::kMillisecond);

void BM_ExactPicture(benchmark::State &state)
{
    const LoadedPhoto &photo = loaded();
    const Quantizer quantize = ImageQuantQuantizer();
    int n = 0;
    for (auto _ : state) {
        const CropMapping mapping{cropOf(n++)};
        const QImage shown =
            ShownPicture(ComposeScenePicture(SceneCanvas(photo.full, mapping.pictureSource()), kPositions, quantize));
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_ExactPicture)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PreviewUpdate(benchmark::State &state)
{
    PreviewRenderer renderer;
    renderer.setSettleDelay(1000000); // quick pictures only: the exact one would hold the worker
    QEventLoop loop;
    QObject::connect(&renderer, &PreviewRenderer::photoLoaded, &loop, &QEventLoop::quit);
    renderer.setPhoto(photoPath());
    loop.exec();
    int wanted = 0;
    QObject::connect(&renderer, &PreviewRenderer::previewReady, &loop, [&](int number, const QImage &, bool) {
        if (number == wanted)
            loop.quit();
    });
    int n = 0;
    for (auto _ : state) {
        wanted = renderer.request(cropOf(n++), kPositions);
        loop.exec();
    }
}
BENCHMARK(BM_PreviewUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    temp = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

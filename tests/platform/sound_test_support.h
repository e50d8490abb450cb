#pragma once

// Helpers for the media tests: wave files written with libsndfile, a private
// null sink on the test sound server, and a capture of what that sink plays.

#include <pulse/simple.h>
#include <sndfile.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace soundtest {

constexpr int Rate = 22050;

inline long ms(long milliseconds) { return milliseconds * Rate / 1000; }

// Deterministic noise that never passes through zero, so that each stretch
// is unmistakable in a capture.
inline std::vector<std::int16_t> noise(long frames, unsigned seed, int channels = 1)
{
    std::vector<std::int16_t> out;
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (long i = 0; i < frames * channels; ++i) {
        state = state * 1664525u + 1013904223u;
        const int magnitude = 1000 + static_cast<int>((state >> 8) % 7000);
        out.push_back(static_cast<std::int16_t>((state >> 31) ? magnitude : -magnitude));
    }
    return out;
}

inline std::vector<std::int16_t> silence(long frames, int channels = 1)
{
    return std::vector<std::int16_t>(static_cast<std::size_t>(frames * channels), 0);
}

inline void append(std::vector<std::int16_t> &to, const std::vector<std::int16_t> &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// Writes interleaved samples as a wave file in the given coding
// (SF_FORMAT_PCM_16, SF_FORMAT_PCM_U8, SF_FORMAT_IMA_ADPCM, SF_FORMAT_FLOAT…).
inline void writeWave(const std::filesystem::path &path, const std::vector<std::int16_t> &samples, int channels,
                      int coding = SF_FORMAT_PCM_16, int rate = Rate)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | coding;
    SNDFILE *file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    // A float recording holds -1 to 1, as recorders write it.
    sf_command(file, SFC_SET_SCALE_INT_FLOAT_WRITE, nullptr, SF_TRUE);
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    sf_close(file);
}

inline std::string run(const std::string &command)
{
    std::string out;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// Sets an environment variable for one scope and puts back what was there.
class EnvOverride {
public:
    EnvOverride(const char *name, const std::string &value) : name_(name)
    {
        if (const char *old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvOverride()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvOverride(const EnvOverride &) = delete;
    EnvOverride &operator=(const EnvOverride &) = delete;

private:
    const char *name_;
    std::optional<std::string> old_;
};

// A sound server address whose socket takes connections (the kernel
// completes them from the listen queue) but never answers.
class MuteServer {
public:
    MuteServer()
    {
        char pattern[] = "/tmp/vocarama-mute-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        dir_ = pattern;
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", (dir_ / "native").c_str());
        if (bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(listener_, 4) != 0) {
            ::close(listener_);
            listener_ = -1;
        }
    }
    ~MuteServer()
    {
        if (listener_ >= 0)
            ::close(listener_);
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }
    MuteServer(const MuteServer &) = delete;
    MuteServer &operator=(const MuteServer &) = delete;

    bool ok() const { return listener_ >= 0; }
    std::string address() const { return "unix:" + (dir_ / "native").string(); }

private:
    std::filesystem::path dir_;
    int listener_ = -1;
};

// A null sink of its own on the test server, made the default output of
// this process (PULSE_SINK), so that sound from tests running in parallel
// never mixes into the capture. It has the test files' rate and channels, so
// that its monitor gives back sample for sample what was played, and no
// rewinds, by which a sink mixes a new stream in but which its monitor
// cannot show (the first milliseconds of each stream would be missing).
class PrivateSink {
public:
    explicit PrivateSink(int channels)
        : name_("vocarama_test_" + std::to_string(getpid()) + "_" + std::to_string(++count_))
    {
        const std::string index = run("pactl load-module module-null-sink sink_name=" + name_ +
                                      " rate=" + std::to_string(Rate) + " channels=" + std::to_string(channels) +
                                      " format=s16le norewinds=1 2>/dev/null");
        if (!index.empty() && std::isdigit(static_cast<unsigned char>(index[0])))
            module_ = std::stoi(index);
        setenv("PULSE_SINK", name_.c_str(), 1);
    }
    ~PrivateSink()
    {
        unsetenv("PULSE_SINK");
        if (module_)
            run("pactl unload-module " + std::to_string(*module_) + " 2>/dev/null");
    }
    PrivateSink(const PrivateSink &) = delete;
    PrivateSink &operator=(const PrivateSink &) = delete;

    bool ok() const { return module_.has_value(); }
    std::string monitor() const { return name_ + ".monitor"; }

    // A null sink renders two seconds at a time until someone asks for
    // less, and keeps to that block even after a reader asked for less.
    // Suspending and resuming it starts it afresh at the latency asked for.
    void restart() const
    {
        run("pactl suspend-sink " + name_ + " 1 2>/dev/null; pactl suspend-sink " + name_ + " 0 2>/dev/null");
    }

private:
    static inline int count_ = 0;
    std::string name_;
    std::optional<int> module_;
};

// Records a source (a sink's monitor) from construction to stop().
class Capture {
public:
    Capture(const std::string &source, int channels) : channels_(channels)
    {
        pa_sample_spec spec{};
        spec.format = PA_SAMPLE_S16LE;
        spec.rate = Rate;
        spec.channels = static_cast<std::uint8_t>(channels);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(ms(10) * 2 * channels);
        int error = 0;
        stream_ = pa_simple_new(nullptr, "vocarama media test", PA_STREAM_RECORD, source.c_str(), "capture", &spec,
                                nullptr, &attr, &error);
        if (!stream_)
            return;
        reader_ = std::thread([this] {
            std::vector<std::int16_t> chunk(static_cast<std::size_t>(ms(10) * channels_));
            while (!stopping_) {
                if (pa_simple_read(stream_, chunk.data(), chunk.size() * 2, nullptr) < 0)
                    break;
                std::lock_guard lock(mutex_);
                samples_.insert(samples_.end(), chunk.begin(), chunk.end());
            }
        });
    }
    ~Capture()
    {
        stop();
        if (stream_)
            pa_simple_free(stream_);
    }
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;

    bool ok() const { return stream_ != nullptr; }

    // Frames recorded so far.
    long frames()
    {
        std::lock_guard lock(mutex_);
        return static_cast<long>(samples_.size()) / channels_;
    }

    // Stops recording and returns everything recorded.
    const std::vector<std::int16_t> &stop()
    {
        stopping_ = true;
        if (reader_.joinable())
            reader_.join();
        return samples_;
    }

private:
    int channels_;
    pa_simple *stream_ = nullptr;
    std::thread reader_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::int16_t> samples_;
};

// Where in `capture` the stretch `expected` lies, found by the first sound in
// both. Empty when the capture is silent.
inline std::optional<long> locate(const std::vector<std::int16_t> &capture, const std::vector<std::int16_t> &expected,
                                  int channels)
{
    auto firstSound = [](const std::vector<std::int16_t> &v) -> std::optional<long> {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] != 0)
                return static_cast<long>(i);
        return std::nullopt;
    };
    const auto inCapture = firstSound(capture);
    const auto inExpected = firstSound(expected);
    if (!inCapture || !inExpected)
        return std::nullopt;
    return (*inCapture / channels - *inExpected / channels) * channels;
}

// Counts the samples of `capture` that differ from `expected` placed at
// sample `at`, everything else expected silent.
inline long mismatches(const std::vector<std::int16_t> &capture, const std::vector<std::int16_t> &expected, long at)
{
    long bad = 0;
    for (long i = 0; i < static_cast<long>(capture.size()); ++i) {
        const long j = i - at;
        const std::int16_t want = (j >= 0 && j < static_cast<long>(expected.size())) ? expected[j] : 0;
        bad += capture[i] != want;
    }
    // Expected samples that fall outside the capture are missing too.
    bad += std::max(0L, -at) + std::max(0L, at + static_cast<long>(expected.size()) - static_cast<long>(capture.size()));
    return bad;
}

} // namespace soundtest

#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Opens a named pipe for writing after a while, should the test still be
// waiting on it then, so that a program that waits on the pipe makes the
// test fail instead of hang.
class PipeWriterAfter {
public:
    PipeWriterAfter(std::filesystem::path fifo, std::chrono::milliseconds delay)
        : thread_([this, fifo = std::move(fifo), delay] {
              const auto until = std::chrono::steady_clock::now() + delay;
              while (!done_ && std::chrono::steady_clock::now() < until)
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              while (!done_) {
                  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      ::close(fd);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {
    }
    ~PipeWriterAfter()
    {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

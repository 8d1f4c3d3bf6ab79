#pragma once
// Where the time of showing a window goes: sections timed with the
// performance counter and written, one line each ("name  12.3 ms"), to the
// file the environment variable ZV_TIMING names. Without it (the normal
// case) a section costs one test of a flag.
namespace fw {

bool TimingOn();
// Writes the line for a section that took the given seconds.
void TimingLine(const char* name, double seconds);
double TimingSeconds();

class TimedSection {
public:
    explicit TimedSection(const char* name) : name_(name), start_(TimingOn() ? TimingSeconds() : 0) {}
    ~TimedSection()
    {
        if (TimingOn())
            TimingLine(name_, TimingSeconds() - start_);
    }
    TimedSection(const TimedSection&) = delete;
    TimedSection& operator=(const TimedSection&) = delete;

private:
    const char* name_;
    double start_;
};

} // namespace fw

#pragma once
// The current date and time, as a date-time (days since 1899-12-30), behind a port for tests.

namespace ui {

class ClockPort {
 public:
  virtual ~ClockPort() = default;
  virtual double Now() = 0;
};

}  // namespace ui

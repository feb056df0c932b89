#pragma once

// Common base of most engine, framework and game classes: a virtual destructor only.
class CMemWatch {
 public:
  virtual ~CMemWatch() = default;
};

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pelloran {

/// Opens web addresses with the system (never through a shell). Only http and https are
/// opened; a store address of the phone form ("market://…") opens the store's web page
/// instead, since a desktop has no store application.
class LinkOpener {
 public:
  /// Hands an address to the system; false and an error text when it could not.
  using SystemOpen = std::function<bool(const std::string& address, std::string& error)>;

  /// `storeWebPage` stands in for phone-form store addresses; `systemOpen` defaults to SDL's.
  explicit LinkOpener(std::string storeWebPage, SystemOpen systemOpen = {});

  /// Opens the address (or its web stand-in); false and a reason when it was refused or failed.
  bool open(std::string_view address, std::string& error) const;

  /// The address that open() would hand to the system, or empty when it would refuse it.
  std::string resolve(std::string_view address) const;

 private:
  std::string storeWebPage;
  SystemOpen systemOpen;
};

/// True for an http:// or https:// address with something after the scheme (case-insensitive).
bool isWebAddress(std::string_view address);

}  // namespace pelloran

#pragma once

#include <string>

// Opens a store page or web page by its address.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual void Open(const std::string& address) = 0;
};

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

// The credit filter's two phrase lists, read from the tool's credit list file: UTF-8, one entry
// per line in list order, "whole<TAB>phrase" for a phrase matched against whole fragments or runs
// of fragments, "part<TAB>phrase" for one matched inside fragments. Empty lines and lines starting
// with '#' are ignored.
class CreditLists {
public:
    // A line of a credit list file that is not an entry; the message names the line.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Throws FormatError for the first malformed line.
    static CreditLists Parse(std::string_view text);
    // The lists built into the tool.
    static CreditLists BuiltIn();

    std::vector<std::string> whole;
    std::vector<std::string> part;

private:
    void AddEntry(std::string_view line, int number);
};

}  // namespace tool

// SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What a Windows screen reader reads of the windows on screen: the UI Automation tree of every
// visible top-level window, read through IUIAutomation as Narrator and NVDA read it, one line
// per element, indented two spaces a level, its fields separated by tabs:
//
//   type  name  help=...  description=...  culture=...  value=...  patterns=...  place=x,y,w,h
//
// A property UI Automation gives no answer for prints as "?", so that an empty answer and none
// are told apart. Exits with 1 when UI Automation cannot be reached at all.

#include <initguid.h>

#include <windows.h>

#include <uiautomation.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

namespace {

// UI Automation's control types are numbered from 50000 in this order.
const char* const kControlTypes[] = {
    "Button",      "Calendar",    "CheckBox",  "ComboBox",     "Edit",     "Hyperlink",
    "Image",       "ListItem",    "List",      "Menu",         "MenuBar",  "MenuItem",
    "ProgressBar", "RadioButton", "ScrollBar", "Slider",       "Spinner",  "StatusBar",
    "Tab",         "TabItem",     "Text",      "ToolBar",      "ToolTip",  "Tree",
    "TreeItem",    "Custom",      "Group",     "Thumb",        "DataGrid", "DataItem",
    "Document",    "SplitButton", "Window",    "Pane",         "Header",   "HeaderItem",
    "Table",       "TitleBar",    "Separator", "SemanticZoom", "AppBar"};

// The patterns a screen reader drives controls with.
const std::pair<PATTERNID, const char*> kPatterns[] = {
    {UIA_InvokePatternId, "Invoke"},
    {UIA_ValuePatternId, "Value"},
    {UIA_SelectionItemPatternId, "SelectionItem"},
    {UIA_TogglePatternId, "Toggle"},
    {UIA_ExpandCollapsePatternId, "ExpandCollapse"},
};

std::string utf8(const wchar_t* text, int length = -1) {
    if (text == nullptr)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    if (length < 0 && !bytes.empty())
        bytes.pop_back(); // the terminating zero
    return bytes;
}

std::string typeName(CONTROLTYPEID type) {
    const int index = type - UIA_ButtonControlTypeId;
    if (index >= 0 && index < static_cast<int>(std::size(kControlTypes)))
        return kControlTypes[index];
    return "type" + std::to_string(type);
}

std::string cultureName(LCID culture) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(culture, name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
        return utf8(name);
    return std::to_string(culture);
}

// A property as text: "?" where UI Automation gives no answer. (Wine answers only the Ex form;
// asked not to fill in defaults, it tells a property no provider supports from an empty one.)
std::string property(IUIAutomationElement* element, PROPERTYID id) {
    VARIANT value;
    VariantInit(&value);
    std::string text = "?";
    if (SUCCEEDED(element->GetCurrentPropertyValueEx(id, TRUE, &value))) {
        if (value.vt == VT_BSTR)
            text = utf8(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal)));
        else if (value.vt == VT_I4 && id == UIA_CulturePropertyId)
            text = cultureName(static_cast<LCID>(value.lVal));
    }
    VariantClear(&value);
    return text;
}

std::string patterns(IUIAutomationElement* element) {
    std::string offered;
    for (const auto& [id, name] : kPatterns) {
        IUnknown* pattern = nullptr;
        if (SUCCEEDED(element->GetCurrentPattern(id, &pattern)) && pattern != nullptr) {
            offered += offered.empty() ? name : std::string(",") + name;
            pattern->Release();
        }
    }
    return offered;
}

std::string place(IUIAutomationElement* element) {
    RECT box{};
    if (FAILED(element->get_CurrentBoundingRectangle(&box)))
        return "?";
    return std::to_string(box.left) + "," + std::to_string(box.top) + "," +
           std::to_string(box.right - box.left) + "," + std::to_string(box.bottom - box.top);
}

void printLine(IUIAutomationElement* element, int depth) {
    CONTROLTYPEID type = 0;
    element->get_CurrentControlType(&type);
    std::string line(static_cast<std::size_t>(2 * depth), ' ');
    line += typeName(type) + "\t" + property(element, UIA_NamePropertyId) +
            "\thelp=" + property(element, UIA_HelpTextPropertyId) +
            "\tdescription=" + property(element, UIA_FullDescriptionPropertyId) +
            "\tculture=" + property(element, UIA_CulturePropertyId) +
            "\tvalue=" + property(element, UIA_ValueValuePropertyId) +
            "\tpatterns=" + patterns(element) + "\tplace=" + place(element) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// Children are found with FindAll: wine's UI Automation has no tree walker.
void printTree(IUIAutomationElement* element, IUIAutomationCondition* any, int depth) {
    printLine(element, depth);
    IUIAutomationElementArray* children = nullptr;
    if (FAILED(element->FindAll(TreeScope_Children, any, &children)) || children == nullptr)
        return;
    int count = 0;
    children->get_Length(&count);
    for (int i = 0; i < count; ++i) {
        IUIAutomationElement* child = nullptr;
        if (SUCCEEDED(children->GetElement(i, &child)) && child != nullptr) {
            printTree(child, any, depth + 1);
            child->Release();
        }
    }
    children->Release();
}

BOOL CALLBACK collectVisible(HWND window, LPARAM windows) {
    if (IsWindowVisible(window) && GetWindowTextLengthW(window) > 0)
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

} // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUIAutomation* automation = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IUIAutomation, reinterpret_cast<void**>(&automation)))) {
        std::fputs("UI Automation (CUIAutomation) is not available\n", stderr);
        return 1;
    }
    IUIAutomationCondition* any = nullptr;
    if (FAILED(automation->CreateTrueCondition(&any)) || any == nullptr) {
        std::fputs("UI Automation makes no condition\n", stderr);
        return 1;
    }
    std::vector<HWND> windows;
    EnumWindows(collectVisible, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        IUIAutomationElement* element = nullptr;
        if (SUCCEEDED(automation->ElementFromHandle(window, &element)) && element != nullptr) {
            printTree(element, any, 0);
            element->Release();
        }
    }
    any->Release();
    automation->Release();
    CoUninitialize();
    return 0;
}

// The Internal Forms Representation, the byte code of a forms package (UEFI 2.10, section 33.3.8).
#pragma once

#include <cstdint>

#include "uefi/types.h"

enum : uint8_t {
  EFI_IFR_FORM_OP = 0x01,
  EFI_IFR_SUBTITLE_OP = 0x02,
  EFI_IFR_TEXT_OP = 0x03,
  EFI_IFR_ONE_OF_OP = 0x05,
  EFI_IFR_CHECKBOX_OP = 0x06,
  EFI_IFR_NUMERIC_OP = 0x07,
  EFI_IFR_PASSWORD_OP = 0x08,
  EFI_IFR_ONE_OF_OPTION_OP = 0x09,
  EFI_IFR_SUPPRESS_IF_OP = 0x0A,
  EFI_IFR_LOCKED_OP = 0x0B,
  EFI_IFR_ACTION_OP = 0x0C,
  EFI_IFR_RESET_BUTTON_OP = 0x0D,
  EFI_IFR_FORM_SET_OP = 0x0E,
  EFI_IFR_REF_OP = 0x0F,
  EFI_IFR_NO_SUBMIT_IF_OP = 0x10,
  EFI_IFR_INCONSISTENT_IF_OP = 0x11,
  EFI_IFR_EQ_ID_VAL_OP = 0x12,
  EFI_IFR_EQ_ID_ID_OP = 0x13,
  EFI_IFR_EQ_ID_VAL_LIST_OP = 0x14,
  EFI_IFR_AND_OP = 0x15,
  EFI_IFR_OR_OP = 0x16,
  EFI_IFR_NOT_OP = 0x17,
  EFI_IFR_RULE_OP = 0x18,
  EFI_IFR_GRAY_OUT_IF_OP = 0x19,
  EFI_IFR_DATE_OP = 0x1A,
  EFI_IFR_TIME_OP = 0x1B,
  EFI_IFR_STRING_OP = 0x1C,
  EFI_IFR_REFRESH_OP = 0x1D,
  EFI_IFR_DISABLE_IF_OP = 0x1E,
  EFI_IFR_TO_LOWER_OP = 0x20,
  EFI_IFR_TO_UPPER_OP = 0x21,
  EFI_IFR_MAP_OP = 0x22,
  EFI_IFR_ORDERED_LIST_OP = 0x23,
  EFI_IFR_VARSTORE_OP = 0x24,
  EFI_IFR_VARSTORE_NAME_VALUE_OP = 0x25,
  EFI_IFR_VARSTORE_EFI_OP = 0x26,
  EFI_IFR_VARSTORE_DEVICE_OP = 0x27,
  EFI_IFR_VERSION_OP = 0x28,
  EFI_IFR_END_OP = 0x29,
  EFI_IFR_MATCH_OP = 0x2A,
  EFI_IFR_GET_OP = 0x2B,
  EFI_IFR_SET_OP = 0x2C,
  EFI_IFR_READ_OP = 0x2D,
  EFI_IFR_WRITE_OP = 0x2E,
  EFI_IFR_EQUAL_OP = 0x2F,
  EFI_IFR_NOT_EQUAL_OP = 0x30,
  EFI_IFR_GREATER_THAN_OP = 0x31,
  EFI_IFR_GREATER_EQUAL_OP = 0x32,
  EFI_IFR_LESS_THAN_OP = 0x33,
  EFI_IFR_LESS_EQUAL_OP = 0x34,
  EFI_IFR_BITWISE_AND_OP = 0x35,
  EFI_IFR_BITWISE_OR_OP = 0x36,
  EFI_IFR_BITWISE_NOT_OP = 0x37,
  EFI_IFR_SHIFT_LEFT_OP = 0x38,
  EFI_IFR_SHIFT_RIGHT_OP = 0x39,
  EFI_IFR_ADD_OP = 0x3A,
  EFI_IFR_SUBTRACT_OP = 0x3B,
  EFI_IFR_MULTIPLY_OP = 0x3C,
  EFI_IFR_DIVIDE_OP = 0x3D,
  EFI_IFR_MODULO_OP = 0x3E,
  EFI_IFR_RULE_REF_OP = 0x3F,
  EFI_IFR_QUESTION_REF1_OP = 0x40,
  EFI_IFR_QUESTION_REF2_OP = 0x41,
  EFI_IFR_UINT8_OP = 0x42,
  EFI_IFR_UINT16_OP = 0x43,
  EFI_IFR_UINT32_OP = 0x44,
  EFI_IFR_UINT64_OP = 0x45,
  EFI_IFR_TRUE_OP = 0x46,
  EFI_IFR_FALSE_OP = 0x47,
  EFI_IFR_TO_UINT_OP = 0x48,
  EFI_IFR_TO_STRING_OP = 0x49,
  EFI_IFR_TO_BOOLEAN_OP = 0x4A,
  EFI_IFR_MID_OP = 0x4B,
  EFI_IFR_FIND_OP = 0x4C,
  EFI_IFR_TOKEN_OP = 0x4D,
  EFI_IFR_STRING_REF1_OP = 0x4E,
  EFI_IFR_STRING_REF2_OP = 0x4F,
  EFI_IFR_CONDITIONAL_OP = 0x50,
  EFI_IFR_QUESTION_REF3_OP = 0x51,
  EFI_IFR_ZERO_OP = 0x52,
  EFI_IFR_ONE_OP = 0x53,
  EFI_IFR_ONES_OP = 0x54,
  EFI_IFR_UNDEFINED_OP = 0x55,
  EFI_IFR_LENGTH_OP = 0x56,
  EFI_IFR_DUP_OP = 0x57,
  EFI_IFR_THIS_OP = 0x58,
  EFI_IFR_SPAN_OP = 0x59,
  EFI_IFR_VALUE_OP = 0x5A,
  EFI_IFR_DEFAULT_OP = 0x5B,
  EFI_IFR_DEFAULTSTORE_OP = 0x5C,
  EFI_IFR_FORM_MAP_OP = 0x5D,
  EFI_IFR_CATENATE_OP = 0x5E,
  EFI_IFR_GUID_OP = 0x5F,
  EFI_IFR_MODAL_TAG_OP = 0x61,
  EFI_IFR_REFRESH_ID_OP = 0x62,
  EFI_IFR_WARNING_IF_OP = 0x63,
};

enum : uint8_t {
  EFI_IFR_TYPE_NUM_SIZE_8 = 0,
  EFI_IFR_TYPE_NUM_SIZE_16 = 1,
  EFI_IFR_TYPE_NUM_SIZE_32 = 2,
  EFI_IFR_TYPE_NUM_SIZE_64 = 3,
  EFI_IFR_TYPE_BOOLEAN = 4,
  EFI_IFR_TYPE_TIME = 5,
  EFI_IFR_TYPE_DATE = 6,
  EFI_IFR_TYPE_STRING = 7,
  EFI_IFR_TYPE_OTHER = 8,
  EFI_IFR_TYPE_UNDEFINED = 9,
  EFI_IFR_TYPE_ACTION = 10,
  EFI_IFR_TYPE_BUFFER = 11,
  EFI_IFR_TYPE_REF = 12,
};

// EFI_IFR_QUESTION_HEADER::Flags.
inline constexpr uint8_t EFI_IFR_FLAG_READ_ONLY = 0x01;
inline constexpr uint8_t EFI_IFR_FLAG_CALLBACK = 0x04;
inline constexpr uint8_t EFI_IFR_FLAG_RESET_REQUIRED = 0x10;

inline constexpr uint8_t EFI_IFR_CHECKBOX_DEFAULT = 0x01;
inline constexpr uint8_t EFI_IFR_CHECKBOX_DEFAULT_MFG = 0x02;

inline constexpr uint8_t EFI_IFR_OPTION_DEFAULT = 0x10;
inline constexpr uint8_t EFI_IFR_OPTION_DEFAULT_MFG = 0x20;
// The default classes that EFI_IFR_DEFAULTSTORE and EFI_IFR_DEFAULT name (UEFI 2.10).
inline constexpr uint16_t EFI_HII_DEFAULT_CLASS_STANDARD = 0x0000;
inline constexpr uint16_t EFI_HII_DEFAULT_CLASS_MANUFACTURING = 0x0001;
inline constexpr uint16_t EFI_HII_DEFAULT_CLASS_SAFE = 0x0002;
inline constexpr uint16_t EFI_HII_DEFAULT_CLASS_PLATFORM_BEGIN = 0x4000;
inline constexpr uint16_t EFI_HII_DEFAULT_CLASS_HARDWARE_BEGIN = 0x8000;
inline constexpr uint16_t EFI_HII_DEFAULT_CLASS_FIRMWARE_BEGIN = 0xC000;

// Flags of NUMERIC and ONE_OF.
inline constexpr uint8_t EFI_IFR_NUMERIC_SIZE = 0x03;
inline constexpr uint8_t EFI_IFR_DISPLAY = 0x30;
inline constexpr uint8_t EFI_IFR_DISPLAY_INT_DEC = 0x00;
inline constexpr uint8_t EFI_IFR_DISPLAY_UINT_DEC = 0x10;
inline constexpr uint8_t EFI_IFR_DISPLAY_UINT_HEX = 0x20;

// Flags of DATE and TIME.
inline constexpr uint8_t EFI_QF_DATE_STORAGE = 0x30;
inline constexpr uint8_t QF_DATE_STORAGE_NORMAL = 0x00;
inline constexpr uint8_t QF_DATE_STORAGE_TIME = 0x10;
inline constexpr uint8_t QF_DATE_STORAGE_WAKEUP = 0x20;

inline constexpr EFI_GUID EFI_HII_PLATFORM_SETUP_FORMSET_GUID = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
inline constexpr EFI_GUID EFI_HII_DRIVER_HEALTH_FORMSET_GUID = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
inline constexpr EFI_GUID EFI_HII_USER_CREDENTIAL_FORMSET_GUID = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;
inline constexpr EFI_GUID EFI_HII_STANDARD_FORM_GUID = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;

// Each structure is the fixed part of its opcode; a comment names what may follow it.
#pragma pack(push, 1)

struct EFI_HII_TIME {
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
};

struct EFI_HII_DATE {
  uint16_t Year;
  uint8_t Month;
  uint8_t Day;
};

struct EFI_HII_REF {
  uint16_t QuestionId;
  uint16_t FormId;
  EFI_GUID FormSetGuid;
  uint16_t DevicePath;
};

union EFI_IFR_TYPE_VALUE {
  uint8_t u8;
  uint16_t u16;
  uint32_t u32;
  uint64_t u64;
  bool b;
  EFI_HII_TIME time;
  EFI_HII_DATE date;
  uint16_t string;
  EFI_HII_REF ref;
};
static_assert(sizeof(EFI_IFR_TYPE_VALUE) == 22);

struct EFI_IFR_OP_HEADER {
  uint8_t OpCode;
  uint8_t Length : 7;
  uint8_t Scope : 1;
};
static_assert(sizeof(EFI_IFR_OP_HEADER) == 2);

struct EFI_IFR_STATEMENT_HEADER {
  uint16_t Prompt;
  uint16_t Help;
};

struct EFI_IFR_QUESTION_HEADER {
  EFI_IFR_STATEMENT_HEADER Header;
  uint16_t QuestionId;
  uint16_t VarStoreId;
  uint16_t VarStoreInfo;  // a byte offset, or the name's token in a name/value varstore
  uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_QUESTION_HEADER) == 11);

struct EFI_IFR_FORM_SET {
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
  uint16_t FormSetTitle;
  uint16_t Help;
  uint8_t Flags;
  EFI_GUID ClassGuid;  // the first of up to three
};
static_assert(sizeof(EFI_IFR_FORM_SET) == 39);

struct EFI_IFR_FORM {
  EFI_IFR_OP_HEADER Header;
  uint16_t FormId;
  uint16_t FormTitle;
};

struct EFI_IFR_FORM_MAP {  // then its methods
  EFI_IFR_OP_HEADER Header;
  uint16_t FormId;
};

struct EFI_IFR_FORM_MAP_METHOD {
  uint16_t MethodTitle;
  EFI_GUID MethodIdentifier;
};
static_assert(sizeof(EFI_IFR_FORM_MAP_METHOD) == 18);

struct EFI_IFR_VARSTORE {  // then the ASCII name
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
  uint16_t VarStoreId;
  uint16_t Size;
};
static_assert(sizeof(EFI_IFR_VARSTORE) == 22);

struct EFI_IFR_VARSTORE_NAME_VALUE {
  EFI_IFR_OP_HEADER Header;
  uint16_t VarStoreId;
  EFI_GUID Guid;
};

struct EFI_IFR_VARSTORE_EFI {  // then the ASCII name
  EFI_IFR_OP_HEADER Header;
  uint16_t VarStoreId;
  EFI_GUID Guid;
  uint32_t Attributes;
  uint16_t Size;
};
static_assert(sizeof(EFI_IFR_VARSTORE_EFI) == 26);

struct EFI_IFR_VARSTORE_DEVICE {
  EFI_IFR_OP_HEADER Header;
  uint16_t DevicePath;
};

struct EFI_IFR_SUBTITLE {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_STATEMENT_HEADER Statement;
  uint8_t Flags;
};

struct EFI_IFR_TEXT {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_STATEMENT_HEADER Statement;
  uint16_t TextTwo;
};

struct EFI_IFR_RESET_BUTTON {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_STATEMENT_HEADER Statement;
  uint16_t DefaultId;
};

// REF5 ends after the question header, REF after FormId, REF2 after QuestionId and REF3 after FormSetId.
struct EFI_IFR_REF4 {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  uint16_t FormId;
  uint16_t QuestionId;
  EFI_GUID FormSetId;
  uint16_t DevicePath;
};
static_assert(sizeof(EFI_IFR_REF4) == 35);

struct EFI_IFR_REF {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  uint16_t FormId;
};
static_assert(sizeof(EFI_IFR_REF) == 15);

struct EFI_IFR_REF5 {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
};

struct EFI_IFR_ACTION {  // QuestionConfig may be left out
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  uint16_t QuestionConfig;
};

struct EFI_IFR_NUMERIC {  // then minimum, maximum and step, each of the question's width
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  uint8_t Flags;
};
using EFI_IFR_ONE_OF = EFI_IFR_NUMERIC;

struct EFI_IFR_CHECKBOX {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  uint8_t Flags;
};

struct EFI_IFR_DATE {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  uint8_t Flags;
};
using EFI_IFR_TIME = EFI_IFR_DATE;

struct EFI_IFR_PASSWORD {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  uint16_t MinSize;
  uint16_t MaxSize;
};

struct EFI_IFR_STRING {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  uint8_t MinSize;
  uint8_t MaxSize;
  uint8_t Flags;
};

struct EFI_IFR_ORDERED_LIST {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  uint8_t MaxContainers;
  uint8_t Flags;
};

struct EFI_IFR_ONE_OF_OPTION {  // then the value
  EFI_IFR_OP_HEADER Header;
  uint16_t Option;
  uint8_t Flags;
  uint8_t Type;
};

struct EFI_IFR_DEFAULT {  // then the value
  EFI_IFR_OP_HEADER Header;
  uint16_t DefaultId;
  uint8_t Type;
};

struct EFI_IFR_REFRESH {
  EFI_IFR_OP_HEADER Header;
  uint8_t RefreshInterval;
};

struct EFI_IFR_REFRESH_ID {
  EFI_IFR_OP_HEADER Header;
  EFI_GUID RefreshEventGroupId;
};

struct EFI_IFR_GUID {  // then the vendor's data
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
};

struct EFI_IFR_INCONSISTENT_IF {
  EFI_IFR_OP_HEADER Header;
  uint16_t Error;
};
using EFI_IFR_NO_SUBMIT_IF = EFI_IFR_INCONSISTENT_IF;

struct EFI_IFR_WARNING_IF {
  EFI_IFR_OP_HEADER Header;
  uint16_t Warning;
  uint8_t TimeOut;  // seconds; 0 waits for the user
};
static_assert(sizeof(EFI_IFR_WARNING_IF) == 5);

struct EFI_IFR_RULE {
  EFI_IFR_OP_HEADER Header;
  uint8_t RuleId;
};

struct EFI_IFR_EQ_ID_VAL {
  EFI_IFR_OP_HEADER Header;
  uint16_t QuestionId;
  uint16_t Value;
};

struct EFI_IFR_EQ_ID_ID {
  EFI_IFR_OP_HEADER Header;
  uint16_t QuestionId1;
  uint16_t QuestionId2;
};

struct EFI_IFR_EQ_ID_VAL_LIST {  // then ListLength 16-bit values
  EFI_IFR_OP_HEADER Header;
  uint16_t QuestionId;
  uint16_t ListLength;
};

struct EFI_IFR_QUESTION_REF3_3 {  // the shorter forms end after the header or after DevicePath
  EFI_IFR_OP_HEADER Header;
  uint16_t DevicePath;
  EFI_GUID Guid;
};

struct EFI_IFR_GET {
  EFI_IFR_OP_HEADER Header;
  uint16_t VarStoreId;
  uint16_t VarStoreInfo;
  uint8_t VarStoreType;
};
using EFI_IFR_SET = EFI_IFR_GET;

#pragma pack(pop)

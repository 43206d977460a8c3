// The libraries that only sending and exporting need, loaded by the program
// on their first call instead of at every start: the mail and file transfer
// library (with its TLS, HTTP/2, SSH, directory and Kerberos libraries, some
// twenty in all), the spreadsheet writer and the barcode maker. A start
// never calls them; a till sends mail, exports a listing or prints a
// barcode label long after it. The test programs of the layers that call
// them carry this file too, so their mail, transfer, spreadsheet and barcode
// cases go through these functions.
#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>
#include <xlsxwriter.h>
#include <zint.h>

#include "biblioteca_diferida.h"

#include <cstdarg>

namespace {

tpv::BibliotecaDiferida libCurl{"libcurl.so.4"};
tpv::BibliotecaDiferida libXlsxwriter{"libxlsxwriter.so.4"};
tpv::BibliotecaDiferida libZint{"libzint.so.2.11"};

} // namespace

// The mail and file transfer library.
TPV_DIFERIDA(libCurl, CURLcode, curl_global_init, (long flags), (flags))
TPV_DIFERIDA(libCurl, CURL *, curl_easy_init, (void), ())
TPV_DIFERIDA(libCurl, CURLcode, curl_easy_perform, (CURL * curl), (curl))
TPV_DIFERIDA(libCurl, void, curl_easy_cleanup, (CURL * curl), (curl))
TPV_DIFERIDA(libCurl, void, curl_easy_reset, (CURL * curl), (curl))
TPV_DIFERIDA(libCurl, const char *, curl_easy_strerror, (CURLcode code), (code))
TPV_DIFERIDA(libCurl, curl_mime *, curl_mime_init, (CURL * easy), (easy))
TPV_DIFERIDA(libCurl, void, curl_mime_free, (curl_mime * mime), (mime))
TPV_DIFERIDA(libCurl, curl_mimepart *, curl_mime_addpart, (curl_mime * mime), (mime))
TPV_DIFERIDA(libCurl, CURLcode, curl_mime_type, (curl_mimepart * part, const char *mimetype), (part, mimetype))
TPV_DIFERIDA(libCurl, CURLcode, curl_mime_encoder, (curl_mimepart * part, const char *encoding), (part, encoding))
TPV_DIFERIDA(libCurl, CURLcode, curl_mime_data, (curl_mimepart * part, const char *data, size_t datasize),
             (part, data, datasize))
TPV_DIFERIDA(libCurl, CURLcode, curl_mime_filedata, (curl_mimepart * part, const char *filename), (part, filename))
TPV_DIFERIDA(libCurl, struct curl_slist *, curl_slist_append, (struct curl_slist * list, const char *data),
             (list, data))
TPV_DIFERIDA(libCurl, void, curl_slist_free_all, (struct curl_slist * list), (list))

// An option takes one value, of the type its number's range says: a long,
// a pointer (data, a list or a function), a file offset or a blob's pointer.
extern "C" CURLcode curl_easy_setopt(CURL *curl, CURLoption option, ...)
{
    using Real = CURLcode (*)(CURL *, CURLoption, ...);
    static const auto real = reinterpret_cast<Real>(
        tpv::FuncionDiferida(libCurl, "curl_easy_setopt", reinterpret_cast<void *>(&curl_easy_setopt)));
    va_list valores;
    va_start(valores, option);
    CURLcode r;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        const long valor = va_arg(valores, long);
        r = real(curl, option, valor);
    } else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) {
        const curl_off_t valor = va_arg(valores, curl_off_t);
        r = real(curl, option, valor);
    } else {
        void *const valor = va_arg(valores, void *);
        r = real(curl, option, valor);
    }
    va_end(valores);
    return r;
}

// Every information item is written through the one pointer it is given.
extern "C" CURLcode curl_easy_getinfo(CURL *curl, CURLINFO info, ...)
{
    using Real = CURLcode (*)(CURL *, CURLINFO, ...);
    static const auto real = reinterpret_cast<Real>(
        tpv::FuncionDiferida(libCurl, "curl_easy_getinfo", reinterpret_cast<void *>(&curl_easy_getinfo)));
    va_list valores;
    va_start(valores, info);
    void *const destino = va_arg(valores, void *);
    va_end(valores);
    return real(curl, info, destino);
}

// The spreadsheet writer.
TPV_DIFERIDA(libXlsxwriter, lxw_workbook *, workbook_new, (const char *filename), (filename))
TPV_DIFERIDA(libXlsxwriter, lxw_worksheet *, workbook_add_worksheet, (lxw_workbook * workbook, const char *sheetname),
             (workbook, sheetname))
TPV_DIFERIDA(libXlsxwriter, lxw_format *, workbook_add_format, (lxw_workbook * workbook), (workbook))
TPV_DIFERIDA(libXlsxwriter, lxw_error, workbook_close, (lxw_workbook * workbook), (workbook))
TPV_DIFERIDA(libXlsxwriter, void, format_set_bold, (lxw_format * format), (format))
TPV_DIFERIDA(libXlsxwriter, void, format_set_font_name, (lxw_format * format, const char *font_name),
             (format, font_name))
TPV_DIFERIDA(libXlsxwriter, void, format_set_num_format, (lxw_format * format, const char *num_format),
             (format, num_format))
TPV_DIFERIDA(libXlsxwriter, lxw_error, worksheet_write_number,
             (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, double number, lxw_format *format),
             (worksheet, row, col, number, format))
TPV_DIFERIDA(libXlsxwriter, lxw_error, worksheet_write_string,
             (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char *string, lxw_format *format),
             (worksheet, row, col, string, format))
TPV_DIFERIDA(libXlsxwriter, char *, lxw_strerror, (lxw_error error_num), (error_num))

// The barcode maker.
TPV_DIFERIDA(libZint, struct zint_symbol *, ZBarcode_Create, (void), ())
TPV_DIFERIDA(libZint, void, ZBarcode_Delete, (struct zint_symbol * symbol), (symbol))
TPV_DIFERIDA(libZint, int, ZBarcode_Encode, (struct zint_symbol * symbol, const unsigned char *source, int length),
             (symbol, source, length))
TPV_DIFERIDA(libZint, int, ZBarcode_Buffer_Vector, (struct zint_symbol * symbol, int rotate_angle),
             (symbol, rotate_angle))

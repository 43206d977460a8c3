// The libraries only some tills or some keys need, loaded by the program on
// their first call instead of at every start: the server's client library
// (a till on a desktop file never calls it), the printing system's (sends to
// a print queue), the QR code reader's, the QR code maker's and the
// fingerprint reader's (only a till with a reader opens it). Together
// with what they bring (TLS, directory and name service libraries) they
// are some twenty of the libraries the dynamic loader would otherwise map,
// relocate and initialise before main, and each of them lengthens every
// symbol look-up of the others.
//
// Each function the program calls is defined here under its own name and
// prototype (the library's header checks both), and hands the call to the
// library's own (biblioteca_diferida.h). Only the program carries this
// file; the layers' shared libraries and the test programs link the
// libraries themselves. The mail, file transfer, spreadsheet and barcode
// libraries are loaded the same way (bibliotecas_diferidas_envios.cpp).
#include <cups/cups.h>
#include <fprint.h>
#include <libpq-fe.h>
#include <qrencode.h>
#include <zbar.h>

#include "biblioteca_diferida.h"

namespace {

tpv::BibliotecaDiferida libPq{"libpq.so.5"};
tpv::BibliotecaDiferida libCups{"libcups.so.2"};
tpv::BibliotecaDiferida libZbar{"libzbar.so.0"};
tpv::BibliotecaDiferida libQrencode{"libqrencode.so.4"};
tpv::BibliotecaDiferida libFprint{"libfprint-2.so.2"};

} // namespace

namespace tpv {

// A start that writes to a customer display or looks for a print queue
// calls the printing system while it reads its files; loaded beside the key
// derivations, the library and what it brings (TLS among them) are mapped
// by then.
void CargaImpresionDeAntemano()
{
    CargaDiferida(libCups);
}

} // namespace tpv

// The server's client library.
TPV_DIFERIDA(libPq, void, PQclear, (PGresult * res), (res))
TPV_DIFERIDA(libPq, char *, PQcmdStatus, (PGresult * res), (res))
TPV_DIFERIDA(libPq, char *, PQcmdTuples, (PGresult * res), (res))
TPV_DIFERIDA(libPq, PQconninfoOption *, PQconninfo, (PGconn * conn), (conn))
TPV_DIFERIDA(libPq, void, PQconninfoFree, (PQconninfoOption * connOptions), (connOptions))
TPV_DIFERIDA(libPq, PGconn *, PQconnectdbParams, (const char *const *keywords, const char *const *values, int expand),
             (keywords, values, expand))
TPV_DIFERIDA(libPq, int, PQenterPipelineMode, (PGconn * conn), (conn))
TPV_DIFERIDA(libPq, char *, PQerrorMessage, (const PGconn *conn), (conn))
TPV_DIFERIDA(libPq, char *, PQescapeIdentifier, (PGconn * conn, const char *str, size_t len), (conn, str, len))
TPV_DIFERIDA(libPq, PGresult *, PQexec, (PGconn * conn, const char *query), (conn, query))
TPV_DIFERIDA(libPq, PGresult *, PQexecParams,
             (PGconn * conn, const char *command, int nParams, const Oid *paramTypes, const char *const *paramValues,
              const int *paramLengths, const int *paramFormats, int resultFormat),
             (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat))
TPV_DIFERIDA(libPq, PGresult *, PQexecPrepared,
             (PGconn * conn, const char *stmtName, int nParams, const char *const *paramValues, const int *paramLengths,
              const int *paramFormats, int resultFormat),
             (conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat))
TPV_DIFERIDA(libPq, int, PQexitPipelineMode, (PGconn * conn), (conn))
TPV_DIFERIDA(libPq, void, PQfinish, (PGconn * conn), (conn))
TPV_DIFERIDA(libPq, char *, PQfname, (const PGresult *res, int field), (res, field))
TPV_DIFERIDA(libPq, void, PQfreemem, (void *ptr), (ptr))
TPV_DIFERIDA(libPq, Oid, PQftype, (const PGresult *res, int field), (res, field))
TPV_DIFERIDA(libPq, PGresult *, PQgetResult, (PGconn * conn), (conn))
TPV_DIFERIDA(libPq, int, PQgetisnull, (const PGresult *res, int tup, int field), (res, tup, field))
TPV_DIFERIDA(libPq, int, PQgetlength, (const PGresult *res, int tup, int field), (res, tup, field))
TPV_DIFERIDA(libPq, char *, PQgetvalue, (const PGresult *res, int tup, int field), (res, tup, field))
TPV_DIFERIDA(libPq, int, PQnfields, (const PGresult *res), (res))
TPV_DIFERIDA(libPq, int, PQnparams, (const PGresult *res), (res))
TPV_DIFERIDA(libPq, int, PQntuples, (const PGresult *res), (res))
TPV_DIFERIDA(libPq, Oid, PQparamtype, (const PGresult *res, int param_num), (res, param_num))
TPV_DIFERIDA(libPq, PGPing, PQpingParams, (const char *const *keywords, const char *const *values, int expand_dbname),
             (keywords, values, expand_dbname))
TPV_DIFERIDA(libPq, int, PQpipelineSync, (PGconn * conn), (conn))
TPV_DIFERIDA(libPq, PGresult *, PQprepare,
             (PGconn * conn, const char *stmtName, const char *query, int nParams, const Oid *paramTypes),
             (conn, stmtName, query, nParams, paramTypes))
TPV_DIFERIDA(libPq, char *, PQresultErrorField, (const PGresult *res, int fieldcode), (res, fieldcode))
TPV_DIFERIDA(libPq, char *, PQresultErrorMessage, (const PGresult *res), (res))
TPV_DIFERIDA(libPq, ExecStatusType, PQresultStatus, (const PGresult *res), (res))
TPV_DIFERIDA(libPq, int, PQsendDescribePrepared, (PGconn * conn, const char *stmt), (conn, stmt))
TPV_DIFERIDA(libPq, int, PQsendPrepare,
             (PGconn * conn, const char *stmtName, const char *query, int nParams, const Oid *paramTypes),
             (conn, stmtName, query, nParams, paramTypes))
TPV_DIFERIDA(libPq, int, PQsendQueryPrepared,
             (PGconn * conn, const char *stmtName, int nParams, const char *const *paramValues, const int *paramLengths,
              const int *paramFormats, int resultFormat),
             (conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat))
TPV_DIFERIDA(libPq, int, PQsendQueryParams,
             (PGconn * conn, const char *command, int nParams, const Oid *paramTypes, const char *const *paramValues,
              const int *paramLengths, const int *paramFormats, int resultFormat),
             (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat))
TPV_DIFERIDA(libPq, int, PQsetClientEncoding, (PGconn * conn, const char *encoding), (conn, encoding))
TPV_DIFERIDA(libPq, PQnoticeProcessor, PQsetNoticeProcessor, (PGconn * conn, PQnoticeProcessor proc, void *arg),
             (conn, proc, arg))
TPV_DIFERIDA(libPq, int, PQsetSingleRowMode, (PGconn * conn), (conn))
TPV_DIFERIDA(libPq, int, PQsocket, (const PGconn *conn), (conn))
TPV_DIFERIDA(libPq, ConnStatusType, PQstatus, (const PGconn *conn), (conn))
TPV_DIFERIDA(libPq, PGTransactionStatusType, PQtransactionStatus, (const PGconn *conn), (conn))
TPV_DIFERIDA(libPq, unsigned char *, PQunescapeBytea, (const unsigned char *strtext, size_t *retbuflen),
             (strtext, retbuflen))

// The printing system's.
TPV_DIFERIDA(libCups, ipp_status_t, cupsCancelJob2, (http_t * http, const char *name, int job, int purge),
             (http, name, job, purge))
TPV_DIFERIDA(libCups, int, cupsCreateJob,
             (http_t * http, const char *name, const char *title, int num_options, cups_option_t *options),
             (http, name, title, num_options, options))
TPV_DIFERIDA(libCups, ipp_status_t, cupsFinishDocument, (http_t * http, const char *name), (http, name))
TPV_DIFERIDA(libCups, void, cupsFreeDests, (int num_dests, cups_dest_t *dests), (num_dests, dests))
TPV_DIFERIDA(libCups, cups_dest_t *, cupsGetNamedDest, (http_t * http, const char *name, const char *instance),
             (http, name, instance))
TPV_DIFERIDA(libCups, const char *, cupsGetOption, (const char *name, int num_options, cups_option_t *options),
             (name, num_options, options))
TPV_DIFERIDA(libCups, ipp_status_t, cupsLastError, (void), ())
TPV_DIFERIDA(libCups, const char *, cupsLastErrorString, (void), ())
TPV_DIFERIDA(libCups, http_status_t, cupsStartDocument,
             (http_t * http, const char *name, int job, const char *docname, const char *format, int last),
             (http, name, job, docname, format, last))
TPV_DIFERIDA(libCups, http_status_t, cupsWriteRequestData, (http_t * http, const char *buffer, size_t length),
             (http, buffer, length))
// The printing system's, asking after a job it accepted.
TPV_DIFERIDA(libCups, http_t *, httpConnect2,
             (const char *host, int port, http_addrlist_t *addrlist, int family, http_encryption_t encryption,
              int blocking, int msec, int *cancel),
             (host, port, addrlist, family, encryption, blocking, msec, cancel))
TPV_DIFERIDA(libCups, void, httpSetTimeout, (http_t * http, double timeout, http_timeout_cb_t cb, void *user_data),
             (http, timeout, cb, user_data))
TPV_DIFERIDA(libCups, void, httpClose, (http_t * http), (http))
TPV_DIFERIDA(libCups, const char *, cupsServer, (void), ())
TPV_DIFERIDA(libCups, int, ippPort, (void), ())
TPV_DIFERIDA(libCups, http_encryption_t, cupsEncryption, (void), ())
TPV_DIFERIDA(libCups, const char *, cupsUser, (void), ())
TPV_DIFERIDA(libCups, ipp_t *, ippNewRequest, (ipp_op_t op), (op))
TPV_DIFERIDA(libCups, ipp_attribute_t *, ippAddString,
             (ipp_t * ipp, ipp_tag_t group, ipp_tag_t value_tag, const char *name, const char *language,
              const char *value),
             (ipp, group, value_tag, name, language, value))
TPV_DIFERIDA(libCups, ipp_attribute_t *, ippAddInteger,
             (ipp_t * ipp, ipp_tag_t group, ipp_tag_t value_tag, const char *name, int value),
             (ipp, group, value_tag, name, value))
TPV_DIFERIDA(libCups, ipp_t *, cupsDoRequest, (http_t * http, ipp_t *request, const char *resource),
             (http, request, resource))
TPV_DIFERIDA(libCups, ipp_status_t, ippGetStatusCode, (ipp_t * ipp), (ipp))
TPV_DIFERIDA(libCups, ipp_attribute_t *, ippFindAttribute, (ipp_t * ipp, const char *name, ipp_tag_t type),
             (ipp, name, type))
TPV_DIFERIDA(libCups, int, ippGetInteger, (ipp_attribute_t * attr, int element), (attr, element))
TPV_DIFERIDA(libCups, const char *, ippGetString, (ipp_attribute_t * attr, int element, const char **language),
             (attr, element, language))
TPV_DIFERIDA(libCups, int, ippGetCount, (ipp_attribute_t * attr), (attr))
TPV_DIFERIDA(libCups, void, ippDelete, (ipp_t * ipp), (ipp))

// The QR code reader's (its C++ header declares them in its namespace).
namespace zbar {
TPV_DIFERIDA(libZbar, zbar_image_t *, zbar_image_create, (void), ())
TPV_DIFERIDA(libZbar, void, zbar_image_destroy, (zbar_image_t * image), (image))
TPV_DIFERIDA(libZbar, const zbar_symbol_t *, zbar_image_first_symbol, (const zbar_image_t *image), (image))
TPV_DIFERIDA(libZbar, zbar_image_scanner_t *, zbar_image_scanner_create, (void), ())
TPV_DIFERIDA(libZbar, void, zbar_image_scanner_destroy, (zbar_image_scanner_t * scanner), (scanner))
TPV_DIFERIDA(libZbar, int, zbar_image_scanner_set_config,
             (zbar_image_scanner_t * scanner, zbar_symbol_type_t symbology, zbar_config_t config, int value),
             (scanner, symbology, config, value))
TPV_DIFERIDA(libZbar, void, zbar_image_set_data,
             (zbar_image_t * image, const void *data, unsigned long length, zbar_image_cleanup_handler_t *cleanup),
             (image, data, length, cleanup))
TPV_DIFERIDA(libZbar, void, zbar_image_set_format, (zbar_image_t * image, unsigned long format), (image, format))
TPV_DIFERIDA(libZbar, void, zbar_image_set_size, (zbar_image_t * image, unsigned width, unsigned height),
             (image, width, height))
TPV_DIFERIDA(libZbar, int, zbar_scan_image, (zbar_image_scanner_t * scanner, zbar_image_t *image), (scanner, image))
TPV_DIFERIDA(libZbar, const char *, zbar_symbol_get_data, (const zbar_symbol_t *symbol), (symbol))
TPV_DIFERIDA(libZbar, unsigned int, zbar_symbol_get_data_length, (const zbar_symbol_t *symbol), (symbol))
} // namespace zbar

// The QR code maker's.
TPV_DIFERIDA(libQrencode, QRcode *, QRcode_encodeData, (int size, const unsigned char *data, int version, QRecLevel level),
             (size, data, version, level))
TPV_DIFERIDA(libQrencode, void, QRcode_free, (QRcode * qrcode), (qrcode))

// The fingerprint reader's.
TPV_DIFERIDA(libFprint, GPtrArray *, fp_context_get_devices, (FpContext * context), (context))
TPV_DIFERIDA(libFprint, FpContext *, fp_context_new, (void), ())
TPV_DIFERIDA(libFprint, void, fp_device_close,
             (FpDevice * device, GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data),
             (device, cancellable, callback, user_data))
TPV_DIFERIDA(libFprint, void, fp_device_enroll,
             (FpDevice * device, FpPrint *template_print, GCancellable *cancellable, FpEnrollProgress progress_cb,
              gpointer progress_data, GDestroyNotify progress_destroy, GAsyncReadyCallback callback, gpointer user_data),
             (device, template_print, cancellable, progress_cb, progress_data, progress_destroy, callback, user_data))
TPV_DIFERIDA(libFprint, FpPrint *, fp_device_enroll_finish, (FpDevice * device, GAsyncResult *result, GError **error),
             (device, result, error))
TPV_DIFERIDA(libFprint, const gchar *, fp_device_get_name, (FpDevice * device), (device))
TPV_DIFERIDA(libFprint, gint, fp_device_get_nr_enroll_stages, (FpDevice * device), (device))
TPV_DIFERIDA(libFprint, GType, fp_device_get_type, (void), ())
TPV_DIFERIDA(libFprint, gboolean, fp_device_has_feature, (FpDevice * device, FpDeviceFeature feature), (device, feature))
TPV_DIFERIDA(libFprint, void, fp_device_identify,
             (FpDevice * device, GPtrArray *prints, GCancellable *cancellable, FpMatchCb match_cb, gpointer match_data,
              GDestroyNotify match_destroy, GAsyncReadyCallback callback, gpointer user_data),
             (device, prints, cancellable, match_cb, match_data, match_destroy, callback, user_data))
TPV_DIFERIDA(libFprint, gboolean, fp_device_identify_finish,
             (FpDevice * device, GAsyncResult *result, FpPrint **match, FpPrint **print, GError **error),
             (device, result, match, print, error))
TPV_DIFERIDA(libFprint, void, fp_device_open,
             (FpDevice * device, GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data),
             (device, cancellable, callback, user_data))
TPV_DIFERIDA(libFprint, gboolean, fp_device_open_finish, (FpDevice * device, GAsyncResult *result, GError **error),
             (device, result, error))
TPV_DIFERIDA(libFprint, GQuark, fp_device_retry_quark, (void), ())
TPV_DIFERIDA(libFprint, gboolean, fp_print_compatible, (FpPrint * self, FpDevice *device), (self, device))
TPV_DIFERIDA(libFprint, FpPrint *, fp_print_deserialize, (const guchar *data, gsize length, GError **error),
             (data, length, error))
TPV_DIFERIDA(libFprint, gboolean, fp_print_equal, (FpPrint * self, FpPrint *other), (self, other))
TPV_DIFERIDA(libFprint, FpPrint *, fp_print_new, (FpDevice * device), (device))
TPV_DIFERIDA(libFprint, gboolean, fp_print_serialize, (FpPrint * print, guchar **data, gsize *length, GError **error),
             (print, data, length, error))

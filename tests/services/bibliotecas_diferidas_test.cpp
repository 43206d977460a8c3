// The mail and transfer, spreadsheet and barcode libraries as the program
// loads them, on their first call: the functions the layers call are the
// program's own, and each hands its call, with its values of every type,
// to the library's; a library loaded ahead on another thread serves the
// first call. This program carries those functions as the till does, so
// its mail, transfer and barcode cases go through them too.
#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>
#include <xlsxwriter.h>
#include <zint.h>

#include "biblioteca_diferida.h"

#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(BibliotecasDiferidas, TheFunctionsTheLayersCallAreTheProgramsOwn)
{
    const struct {
        const char *biblioteca;
        std::vector<const char *> funciones;
    } casos[] = {
        {"libcurl.so.4",
         {"curl_global_init", "curl_easy_init", "curl_easy_setopt", "curl_easy_getinfo", "curl_easy_perform",
          "curl_easy_cleanup", "curl_easy_reset", "curl_easy_strerror", "curl_mime_init", "curl_mime_free",
          "curl_mime_addpart", "curl_mime_type", "curl_mime_encoder", "curl_mime_data", "curl_mime_filedata",
          "curl_slist_append", "curl_slist_free_all"}},
        {"libxlsxwriter.so.4",
         {"workbook_new", "workbook_add_worksheet", "workbook_add_format", "workbook_close", "format_set_bold",
          "format_set_font_name", "format_set_num_format", "worksheet_write_number", "worksheet_write_string",
          "lxw_strerror"}},
        {"libzint.so.2.11", {"ZBarcode_Create", "ZBarcode_Delete", "ZBarcode_Encode", "ZBarcode_Buffer_Vector"}},
    };
    for (const auto &caso : casos) {
        // Loaded here by the layers' own links, as the program loads it on first call.
        void *biblioteca = dlopen(caso.biblioteca, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(biblioteca, nullptr) << caso.biblioteca;
        for (const char *nombre : caso.funciones) {
            void *comun = dlsym(RTLD_DEFAULT, nombre);
            ASSERT_NE(comun, nullptr) << nombre;
            EXPECT_NE(comun, dlsym(biblioteca, nombre)) << nombre << " is the library's, not the program's";
        }
        dlclose(biblioteca);
    }
}

size_t guarda(char *datos, size_t tamano, size_t n, void *destino)
{
    static_cast<std::string *>(destino)->append(datos, tamano * n);
    return tamano * n;
}

TEST(BibliotecasDiferidas, ATransferSetsOptionsOfEveryTypeAndReadsItsInformation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("origen.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("diez bytes");
    }
    ASSERT_EQ(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
    CURL *h = curl_easy_init();
    ASSERT_NE(h, nullptr);
    std::string leido;
    const QByteArray url = "file://" + ruta.toUtf8();
    EXPECT_EQ(curl_easy_setopt(h, CURLOPT_URL, url.constData()), CURLE_OK);               // a pointer
    EXPECT_EQ(curl_easy_setopt(h, CURLOPT_TIMEOUT, 10L), CURLE_OK);                       // a long
    EXPECT_EQ(curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(100)), CURLE_OK); // a file offset
    EXPECT_EQ(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &guarda), CURLE_OK);             // a function
    EXPECT_EQ(curl_easy_setopt(h, CURLOPT_WRITEDATA, &leido), CURLE_OK);
    // A value out of its range reaches the library as the value it is.
    EXPECT_EQ(curl_easy_setopt(h, CURLOPT_TIMEOUT, -1L), CURLE_BAD_FUNCTION_ARGUMENT);
    EXPECT_EQ(curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(-1)), CURLE_BAD_FUNCTION_ARGUMENT);
    ASSERT_EQ(curl_easy_perform(h), CURLE_OK);
    EXPECT_EQ(leido, "diez bytes");
    curl_off_t bajados = 0;
    EXPECT_EQ(curl_easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &bajados), CURLE_OK);
    EXPECT_EQ(bajados, 10);
    // A transfer resumed from an offset reads the file from there on.
    leido.clear();
    EXPECT_EQ(curl_easy_setopt(h, CURLOPT_RESUME_FROM_LARGE, curl_off_t(5)), CURLE_OK);
    ASSERT_EQ(curl_easy_perform(h), CURLE_OK);
    EXPECT_EQ(leido, "bytes");
    EXPECT_STREQ(curl_easy_strerror(CURLE_FILESIZE_EXCEEDED), "Maximum file size exceeded");
    curl_easy_cleanup(h);
}

TEST(BibliotecasDiferidas, AWorkbookAndABarcodeAreMadeByTheirLibraries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray ruta = dir.filePath(QStringLiteral("libro.xlsx")).toUtf8();
    lxw_workbook *libro = workbook_new(ruta.constData());
    ASSERT_NE(libro, nullptr);
    lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format *formato = workbook_add_format(libro);
    format_set_bold(formato);
    format_set_num_format(formato, "0.00");
    EXPECT_EQ(worksheet_write_string(hoja, 0, 0, "Importe", formato), LXW_NO_ERROR);
    EXPECT_EQ(worksheet_write_number(hoja, 1, 0, 2.5, formato), LXW_NO_ERROR);
    EXPECT_EQ(workbook_close(libro), LXW_NO_ERROR);
    QFile hecho(QString::fromUtf8(ruta));
    ASSERT_TRUE(hecho.open(QIODevice::ReadOnly));
    EXPECT_TRUE(hecho.read(2) == "PK");  // a zip container, as every workbook
    EXPECT_STRNE(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE), "");

    zint_symbol *simbolo = ZBarcode_Create();
    ASSERT_NE(simbolo, nullptr);
    simbolo->symbology = BARCODE_EANX;
    const unsigned char ean[] = "400638133393";
    EXPECT_LT(ZBarcode_Encode(simbolo, ean, 12), ZINT_ERROR);
    EXPECT_LT(ZBarcode_Buffer_Vector(simbolo, 0), ZINT_ERROR);
    EXPECT_NE(simbolo->vector, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char *>(simbolo->text), "4006381333931");
    ZBarcode_Delete(simbolo);
}

TEST(BibliotecasDiferidas, ALibraryLoadedAheadOnAThreadServesTheFirstCallAndAMissingOneIsToldThen)
{
    // Loaded on another thread while this one asks for a function of it:
    // the call waits for the load and gets the library's own.
    // The program's own function is passed over for the library's.
    void *const propia = dlsym(RTLD_DEFAULT, "ZBarcode_Create");
    tpv::BibliotecaDiferida zint{"libzint.so.2.11"};
    std::thread delante([&zint] { tpv::CargaDiferida(zint); });
    void *const f = tpv::FuncionDiferida(zint, "ZBarcode_Create", propia);
    delante.join();
    ASSERT_NE(zint.abierta, nullptr);
    EXPECT_EQ(f, dlsym(zint.abierta, "ZBarcode_Create"));
    EXPECT_NE(f, propia);
    // A library that is not there: the load ahead says nothing, the first call says why.
    tpv::BibliotecaDiferida falta{"libtpv-no-existe.so.1"};
    tpv::CargaDiferida(falta);
    try {
        tpv::FuncionDiferida(falta, "funcion", nullptr);
        ADD_FAILURE() << "a missing library served a call";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("No se puede cargar la biblioteca libtpv-no-existe.so.1"), std::string::npos)
            << e.what();
    }
}

} // namespace

-- The same bar on the server, as the release of commit 5e0db54a left it:
-- `tpv --crear-base --servidor ... --demo`, then the same rows as sqlite.sql
-- by SQL inserts and the same sales, refund and Z made by that release's own
-- code. `pg_dump --inserts --no-owner --no-privileges`, without its
-- search_path line and its psql-only \restrict lines.
--
-- PostgreSQL database dump
--


-- Dumped from database version 15.18 (Debian 15.18-0+deb12u1)
-- Dumped by pg_dump version 15.18 (Debian 15.18-0+deb12u1)

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

--
-- Name: citext; Type: EXTENSION; Schema: -; Owner: -
--

CREATE EXTENSION IF NOT EXISTS citext WITH SCHEMA public;


--
-- Name: EXTENSION citext; Type: COMMENT; Schema: -; Owner: -
--

COMMENT ON EXTENSION citext IS 'data type for case-insensitive character strings';


--
-- Name: articulos_codigos_guarda(); Type: FUNCTION; Schema: public; Owner: -
--

CREATE FUNCTION public.articulos_codigos_guarda() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
        BEGIN
            IF TG_OP <> 'INSERT' THEN
                DELETE FROM articulos_codigos WHERE articulo = OLD.Codigo;
            END IF;
            IF TG_OP <> 'DELETE' THEN
                INSERT INTO articulos_codigos (codigo_normalizado, articulo, columna)
                SELECT n, NEW.Codigo, c FROM (
                    SELECT CASE WHEN b::text ~ '[^0-9]' THEN b::text ELSE ltrim(b::text, '0') END AS n, c
                    FROM (VALUES (NEW.CodigoBarras, 1), (NEW.CodigoBarras2, 2), (NEW.CodigoBarras3, 3),
                                 (NEW.CodigoBarras4, 4), (NEW.CodigoBarras5, 5), (NEW.CodigoBarras6, 6)) AS v (b, c)) AS x
                WHERE n <> '';
            END IF;
            RETURN NULL;
        END
        $$;


SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: activocertificado; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.activocertificado (
    fecha date
);


--
-- Name: almacenes; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.almacenes (
    codigo public.citext NOT NULL,
    nombre public.citext,
    CONSTRAINT "largo_Codigo_50" CHECK ((char_length((codigo)::text) <= 50)),
    CONSTRAINT "largo_Nombre_100" CHECK ((char_length((nombre)::text) <= 100))
);


--
-- Name: almacenproductos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.almacenproductos (
    codigoalmacen public.citext,
    codigoproducto public.citext,
    stock double precision DEFAULT 0,
    fechahora timestamp(0) without time zone,
    remoto smallint DEFAULT 0,
    CONSTRAINT "largo_CodigoAlmacen_50" CHECK ((char_length((codigoalmacen)::text) <= 50)),
    CONSTRAINT "largo_CodigoProducto_20" CHECK ((char_length((codigoproducto)::text) <= 20))
);


--
-- Name: anulaciones; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.anulaciones (
    camarero public.citext,
    cantidad double precision DEFAULT 0,
    descripcion public.citext,
    fecha date,
    hora time(0) without time zone,
    impreso smallint DEFAULT 0,
    impresolugar smallint DEFAULT 0,
    lugarservicio public.citext,
    nmesa public.citext,
    pvp double precision DEFAULT 0,
    z integer DEFAULT 0,
    familia public.citext,
    caja public.citext,
    CONSTRAINT "largo_Caja_3" CHECK ((char_length((caja)::text) <= 3)),
    CONSTRAINT "largo_Camarero_50" CHECK ((char_length((camarero)::text) <= 50)),
    CONSTRAINT "largo_Descripcion_255" CHECK ((char_length((descripcion)::text) <= 255)),
    CONSTRAINT "largo_Familia_20" CHECK ((char_length((familia)::text) <= 20)),
    CONSTRAINT "largo_LugarServicio_200" CHECK ((char_length((lugarservicio)::text) <= 200)),
    CONSTRAINT "largo_nMesa_50" CHECK ((char_length((nmesa)::text) <= 50))
);


--
-- Name: aparcados; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.aparcados (
    aparcado integer,
    caja public.citext,
    nmesa public.citext,
    norden public.citext DEFAULT '0'::public.citext,
    codigo public.citext,
    descripcion public.citext,
    cantidad double precision DEFAULT 0,
    punitario double precision DEFAULT 0,
    precio double precision DEFAULT 0,
    ivaarticulo double precision DEFAULT 0,
    codigofamilia public.citext,
    lugarpreparacion public.citext DEFAULT '0'::public.citext,
    tipoarticulo public.citext,
    operador public.citext,
    calificador1 integer DEFAULT 0,
    calificador2 integer DEFAULT 0,
    calificador3 integer DEFAULT 0,
    calificador4 integer DEFAULT 0,
    calificador5 integer DEFAULT 0,
    cocina smallint DEFAULT 0,
    impreso smallint DEFAULT 0,
    grupo public.citext DEFAULT '0'::public.citext,
    puntos integer DEFAULT 0,
    npedido integer DEFAULT 0,
    clientes public.citext DEFAULT '0'::public.citext,
    fecha date,
    hora public.citext,
    observaciones public.citext DEFAULT ''::public.citext,
    responsable public.citext DEFAULT ''::public.citext,
    referencialinea integer DEFAULT 0,
    nlinea_mesa integer DEFAULT 0,
    CONSTRAINT "largo_Caja_3" CHECK ((char_length((caja)::text) <= 3)),
    CONSTRAINT "largo_Clientes_20" CHECK ((char_length((clientes)::text) <= 20)),
    CONSTRAINT "largo_CodigoFamilia_10" CHECK ((char_length((codigofamilia)::text) <= 10)),
    CONSTRAINT "largo_Codigo_50" CHECK ((char_length((codigo)::text) <= 50)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT "largo_Grupo_10" CHECK ((char_length((grupo)::text) <= 10)),
    CONSTRAINT "largo_Hora_10" CHECK ((char_length((hora)::text) <= 10)),
    CONSTRAINT "largo_LugarPreparacion_200" CHECK ((char_length((lugarpreparacion)::text) <= 200)),
    CONSTRAINT "largo_NMESA_50" CHECK ((char_length((nmesa)::text) <= 50)),
    CONSTRAINT "largo_Norden_15" CHECK ((char_length((norden)::text) <= 15)),
    CONSTRAINT "largo_Operador_10" CHECK ((char_length((operador)::text) <= 10)),
    CONSTRAINT "largo_TipoArticulo_1" CHECK ((char_length((tipoarticulo)::text) <= 1)),
    CONSTRAINT largo_observaciones_255 CHECK ((char_length((observaciones)::text) <= 255)),
    CONSTRAINT largo_responsable_10 CHECK ((char_length((responsable)::text) <= 10))
);


--
-- Name: aparcadospedidos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.aparcadospedidos (
    aparcado integer,
    caja public.citext,
    nmesa public.citext,
    codigo public.citext,
    descripcion public.citext,
    cantidad double precision DEFAULT 0,
    precio double precision DEFAULT 0,
    operador public.citext,
    calificador1 integer DEFAULT 0,
    calificador2 integer DEFAULT 0,
    calificador3 integer DEFAULT 0,
    calificador4 integer DEFAULT 0,
    calificador5 integer DEFAULT 0,
    cocina smallint DEFAULT 0,
    codigofamilia public.citext,
    fecha date,
    grupo public.citext DEFAULT '0'::public.citext,
    hora public.citext,
    impreso smallint DEFAULT 0,
    ivaarticulo double precision DEFAULT 0,
    lugarpreparacion public.citext DEFAULT '0'::public.citext,
    norden public.citext DEFAULT '0'::public.citext,
    punitario double precision DEFAULT 0,
    tipoarticulo public.citext,
    puntos integer DEFAULT 0,
    npedido public.citext DEFAULT '0'::public.citext,
    clientes public.citext DEFAULT '0'::public.citext,
    loca integer DEFAULT 0,
    casa integer DEFAULT 0,
    prepago public.citext DEFAULT ' '::public.citext,
    comentario public.citext DEFAULT ''::public.citext,
    empresareparto public.citext DEFAULT ''::public.citext,
    formapago public.citext DEFAULT ''::public.citext,
    pagado smallint DEFAULT 0,
    pedidoonline integer DEFAULT 0,
    idtemporal integer DEFAULT 0,
    nlinea integer DEFAULT 0,
    referencialinea integer DEFAULT 0,
    nlinea_mesa integer DEFAULT 0,
    tratado smallint DEFAULT 0,
    CONSTRAINT "largo_Caja_3" CHECK ((char_length((caja)::text) <= 3)),
    CONSTRAINT "largo_Clientes_20" CHECK ((char_length((clientes)::text) <= 20)),
    CONSTRAINT "largo_CodigoFamilia_10" CHECK ((char_length((codigofamilia)::text) <= 10)),
    CONSTRAINT "largo_Codigo_50" CHECK ((char_length((codigo)::text) <= 50)),
    CONSTRAINT "largo_Comentario_255" CHECK ((char_length((comentario)::text) <= 255)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT "largo_EmpresaReparto_100" CHECK ((char_length((empresareparto)::text) <= 100)),
    CONSTRAINT "largo_FormaPago_100" CHECK ((char_length((formapago)::text) <= 100)),
    CONSTRAINT "largo_Grupo_10" CHECK ((char_length((grupo)::text) <= 10)),
    CONSTRAINT "largo_Hora_10" CHECK ((char_length((hora)::text) <= 10)),
    CONSTRAINT "largo_LugarPreparacion_200" CHECK ((char_length((lugarpreparacion)::text) <= 200)),
    CONSTRAINT "largo_NMESA_50" CHECK ((char_length((nmesa)::text) <= 50)),
    CONSTRAINT "largo_NPedido_20" CHECK ((char_length((npedido)::text) <= 20)),
    CONSTRAINT "largo_Norden_15" CHECK ((char_length((norden)::text) <= 15)),
    CONSTRAINT "largo_Operador_10" CHECK ((char_length((operador)::text) <= 10)),
    CONSTRAINT "largo_Prepago_20" CHECK ((char_length((prepago)::text) <= 20)),
    CONSTRAINT "largo_TipoArticulo_1" CHECK ((char_length((tipoarticulo)::text) <= 1))
);


--
-- Name: aperturacajon; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.aperturacajon (
    codigo integer NOT NULL,
    caja public.citext,
    z integer DEFAULT 0,
    fecha date,
    hora time(0) without time zone,
    operador public.citext,
    CONSTRAINT "largo_Caja_3" CHECK ((char_length((caja)::text) <= 3)),
    CONSTRAINT "largo_Operador_10" CHECK ((char_length((operador)::text) <= 10))
);


--
-- Name: aperturacajon_codigo_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.aperturacajon ALTER COLUMN codigo ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.aperturacajon_codigo_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: articuloidioma; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.articuloidioma (
    id integer NOT NULL,
    idarticulo public.citext,
    ididioma integer,
    descripcion public.citext,
    descripciontactil public.citext,
    descripcionlarga public.citext,
    ingredientes public.citext,
    ingredientes2 public.citext
);


--
-- Name: articuloidioma_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.articuloidioma ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.articuloidioma_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: articulos_codigos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.articulos_codigos (
    codigo_normalizado public.citext NOT NULL,
    articulo public.citext NOT NULL,
    columna integer NOT NULL,
    CONSTRAINT largo_articulo_20 CHECK ((char_length((articulo)::text) <= 20)),
    CONSTRAINT largo_codigo_normalizado_30 CHECK ((char_length((codigo_normalizado)::text) <= 30))
);


--
-- Name: articulosproveedor; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.articulosproveedor (
    id integer NOT NULL,
    cifproveedor public.citext,
    codigoarticulo public.citext,
    codigobarrasproveedor public.citext,
    codigoproveedor public.citext,
    CONSTRAINT "largo_CifProveedor_20" CHECK ((char_length((cifproveedor)::text) <= 20)),
    CONSTRAINT "largo_CodigoArticulo_20" CHECK ((char_length((codigoarticulo)::text) <= 20)),
    CONSTRAINT "largo_CodigoBarrasProveedor_30" CHECK ((char_length((codigobarrasproveedor)::text) <= 30)),
    CONSTRAINT "largo_CodigoProveedor_30" CHECK ((char_length((codigoproveedor)::text) <= 30))
);


--
-- Name: articulosproveedor_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.articulosproveedor ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.articulosproveedor_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: autolotes; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.autolotes (
    id integer,
    idlote integer,
    restado double precision,
    cifproveedor public.citext,
    nombrelote public.citext,
    CONSTRAINT largo_cifproveedor_50 CHECK ((char_length((cifproveedor)::text) <= 50)),
    CONSTRAINT "largo_nombreLote_100" CHECK ((char_length((nombrelote)::text) <= 100))
);


--
-- Name: avisococina; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.avisococina (
    id integer NOT NULL,
    nlinea integer,
    nmesa integer,
    descripcion public.citext,
    cantidad double precision DEFAULT 0,
    grupo public.citext,
    lugarpreparacion public.citext,
    operador public.citext,
    fechahora timestamp(0) without time zone,
    calificador1 public.citext DEFAULT ''::public.citext,
    calificador2 public.citext DEFAULT ''::public.citext,
    calificador3 public.citext DEFAULT ''::public.citext,
    calificador4 public.citext DEFAULT ''::public.citext,
    calificador5 public.citext DEFAULT ''::public.citext,
    tipoarticulo public.citext,
    enviadodesde public.citext,
    descripcionmesa public.citext,
    descripcionlugar public.citext,
    tipoorden integer DEFAULT 0,
    nlineaactualizar integer DEFAULT 0,
    cantidadoriginal double precision DEFAULT 0,
    numeropedido integer DEFAULT 0,
    estado integer DEFAULT 0,
    ultimamodificacion timestamp(0) without time zone,
    comensales integer DEFAULT 0,
    parallevar smallint DEFAULT 0,
    articulosponerextras public.citext,
    codigo public.citext,
    impreso smallint DEFAULT 0,
    CONSTRAINT "largo_Calificador1_50" CHECK ((char_length((calificador1)::text) <= 50)),
    CONSTRAINT "largo_Calificador2_50" CHECK ((char_length((calificador2)::text) <= 50)),
    CONSTRAINT "largo_Calificador3_50" CHECK ((char_length((calificador3)::text) <= 50)),
    CONSTRAINT "largo_Calificador4_50" CHECK ((char_length((calificador4)::text) <= 50)),
    CONSTRAINT "largo_Calificador5_50" CHECK ((char_length((calificador5)::text) <= 50)),
    CONSTRAINT "largo_Codigo_20" CHECK ((char_length((codigo)::text) <= 20)),
    CONSTRAINT "largo_DescripcionLugar_50" CHECK ((char_length((descripcionlugar)::text) <= 50)),
    CONSTRAINT "largo_DescripcionMesa_50" CHECK ((char_length((descripcionmesa)::text) <= 50)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT "largo_EnviadoDesde_50" CHECK ((char_length((enviadodesde)::text) <= 50)),
    CONSTRAINT "largo_Grupo_2" CHECK ((char_length((grupo)::text) <= 2)),
    CONSTRAINT "largo_LugarPreparacion_200" CHECK ((char_length((lugarpreparacion)::text) <= 200)),
    CONSTRAINT "largo_Operador_50" CHECK ((char_length((operador)::text) <= 50)),
    CONSTRAINT "largo_TipoArticulo_1" CHECK ((char_length((tipoarticulo)::text) <= 1))
);


--
-- Name: avisococina_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.avisococina ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.avisococina_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: avisoweb; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.avisoweb (
    id integer NOT NULL,
    ncaja public.citext NOT NULL,
    descripcioncaja public.citext NOT NULL,
    aviso public.citext NOT NULL,
    ver_tpv smallint,
    ver_central smallint,
    fechaenvio timestamp(0) without time zone,
    fechaconfirmacion timestamp(0) without time zone,
    fechalectura timestamp(0) without time zone,
    tipo public.citext NOT NULL,
    leido smallint,
    CONSTRAINT "largo_Aviso_250" CHECK ((char_length((aviso)::text) <= 250)),
    CONSTRAINT "largo_DescripcionCaja_20" CHECK ((char_length((descripcioncaja)::text) <= 20)),
    CONSTRAINT "largo_NCAJA_2" CHECK ((char_length((ncaja)::text) <= 2)),
    CONSTRAINT "largo_TIPO_20" CHECK ((char_length((tipo)::text) <= 20))
);


--
-- Name: avisoweb_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.avisoweb ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.avisoweb_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: bonos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.bonos (
    id integer NOT NULL,
    codigotarjeta public.citext,
    nombre public.citext,
    articulobono public.citext,
    codarticulobono public.citext,
    bonofamilia smallint DEFAULT 0,
    codigocliente public.citext DEFAULT '0'::public.citext,
    nombrecliente public.citext,
    fechaexpedicion date,
    caduca smallint DEFAULT 0,
    fechacaduca date,
    numero double precision DEFAULT 0,
    maxbono double precision DEFAULT 0,
    observaciones public.citext,
    CONSTRAINT "largo_ArticuloBono_100" CHECK ((char_length((articulobono)::text) <= 100)),
    CONSTRAINT "largo_CodArticuloBono_20" CHECK ((char_length((codarticulobono)::text) <= 20)),
    CONSTRAINT "largo_CodigoCliente_20" CHECK ((char_length((codigocliente)::text) <= 20)),
    CONSTRAINT "largo_CodigoTarjeta_51" CHECK ((char_length((codigotarjeta)::text) <= 51)),
    CONSTRAINT "largo_NombreCliente_100" CHECK ((char_length((nombrecliente)::text) <= 100)),
    CONSTRAINT "largo_Nombre_100" CHECK ((char_length((nombre)::text) <= 100)),
    CONSTRAINT "largo_Observaciones_255" CHECK ((char_length((observaciones)::text) <= 255))
);


--
-- Name: bonos_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.bonos ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.bonos_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: bote; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.bote (
    codigo integer NOT NULL,
    ncaja public.citext,
    z integer DEFAULT 0,
    formapago public.citext,
    importe double precision DEFAULT 0,
    responsable public.citext,
    fecha date,
    hora time(0) without time zone,
    documento public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_Documento_50" CHECK ((char_length((documento)::text) <= 50)),
    CONSTRAINT "largo_FormaPago_3" CHECK ((char_length((formapago)::text) <= 3)),
    CONSTRAINT "largo_NCaja_3" CHECK ((char_length((ncaja)::text) <= 3)),
    CONSTRAINT "largo_Responsable_50" CHECK ((char_length((responsable)::text) <= 50))
);


--
-- Name: bote_codigo_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.bote ALTER COLUMN codigo ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.bote_codigo_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: cajas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.cajas (
    ncaja public.citext NOT NULL,
    descripcioncaja public.citext,
    CONSTRAINT "largo_DescripcionCaja_50" CHECK ((char_length((descripcioncaja)::text) <= 50)),
    CONSTRAINT largo_ncaja_3 CHECK ((char_length((ncaja)::text) <= 3))
);


--
-- Name: calificadores; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.calificadores (
    codigo public.citext NOT NULL,
    descripcion public.citext,
    grupo_id integer DEFAULT 0,
    autoborrado smallint DEFAULT 0,
    orden integer DEFAULT 0,
    descripcion_idioma public.citext DEFAULT '####'::public.citext,
    CONSTRAINT "largo_Codigo_10" CHECK ((char_length((codigo)::text) <= 10)),
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50)),
    CONSTRAINT largo_descripcion_idioma_200 CHECK ((char_length((descripcion_idioma)::text) <= 200))
);


--
-- Name: calificadoresidioma; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.calificadoresidioma (
    id integer NOT NULL,
    idcalificador integer,
    ididioma integer,
    descripcion public.citext
);


--
-- Name: calificadoresidioma_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.calificadoresidioma ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.calificadoresidioma_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: calificadorgrupo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.calificadorgrupo (
    id integer NOT NULL,
    descripcion public.citext,
    obligado smallint DEFAULT 0,
    orden integer DEFAULT 0,
    vertodos smallint DEFAULT 0,
    CONSTRAINT largo_descripcion_50 CHECK ((char_length((descripcion)::text) <= 50))
);


--
-- Name: calificadorgrupo_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.calificadorgrupo ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.calificadorgrupo_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: carta; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.carta (
    id integer NOT NULL,
    nombre public.citext NOT NULL,
    orden integer NOT NULL,
    pvp integer NOT NULL,
    tipos public.citext NOT NULL,
    comentarios public.citext NOT NULL,
    idioma public.citext DEFAULT '####'::public.citext,
    comentarios_idioma public.citext DEFAULT '####'::public.citext,
    CONSTRAINT "largo_Comentarios_idioma_200" CHECK ((char_length((comentarios_idioma)::text) <= 200)),
    CONSTRAINT largo_idioma_200 CHECK ((char_length((idioma)::text) <= 200))
);


--
-- Name: carta_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.carta ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.carta_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: cartafamiliacarta; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.cartafamiliacarta (
    idcarta integer NOT NULL,
    idfamilia integer NOT NULL,
    orden integer NOT NULL
);


--
-- Name: categoriatiendaonlineidioma; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.categoriatiendaonlineidioma (
    id integer NOT NULL,
    idfamiliacarta public.citext,
    ididioma integer,
    nombre public.citext
);


--
-- Name: categoriatiendaonlineidioma_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.categoriatiendaonlineidioma ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.categoriatiendaonlineidioma_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: claves; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.claves (
    codigo public.citext NOT NULL,
    valor public.citext,
    descripcion public.citext,
    CONSTRAINT largo_codigo_10 CHECK ((char_length((codigo)::text) <= 10)),
    CONSTRAINT largo_descripcion_100 CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT largo_valor_100 CHECK ((char_length((valor)::text) <= 100))
);


--
-- Name: clientes; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.clientes (
    codinterno public.citext NOT NULL,
    codigo public.citext,
    nombre public.citext,
    dni public.citext,
    direccion public.citext,
    poblacion public.citext,
    telefono public.citext,
    observaciones public.citext,
    fax public.citext,
    ccc public.citext,
    banco public.citext,
    email public.citext,
    fechaalta public.citext,
    nombrecomercial public.citext,
    direccionpedido public.citext,
    poblacionpedido public.citext,
    vencimiento integer DEFAULT 0,
    vencimientodia integer DEFAULT 0,
    cuentacontable public.citext DEFAULT '00000000'::public.citext,
    tarifapresupuesto public.citext DEFAULT '1'::public.citext,
    receverqr public.citext DEFAULT ''::public.citext,
    saldoactual double precision DEFAULT 0,
    codigoempresa public.citext,
    descuento double precision DEFAULT 0,
    codigopostal public.citext,
    provincia public.citext,
    puntos double precision DEFAULT 0,
    recargoequivalencia smallint DEFAULT 0,
    noferta public.citext,
    exportacioncero smallint,
    erp smallint DEFAULT 0,
    CONSTRAINT "largo_CCC_50" CHECK ((char_length((ccc)::text) <= 50)),
    CONSTRAINT "largo_CodInterno_20" CHECK ((char_length((codinterno)::text) <= 20)),
    CONSTRAINT "largo_CodigoEmpresa_20" CHECK ((char_length((codigoempresa)::text) <= 20)),
    CONSTRAINT "largo_CodigoPostal_10" CHECK ((char_length((codigopostal)::text) <= 10)),
    CONSTRAINT "largo_Codigo_20" CHECK ((char_length((codigo)::text) <= 20)),
    CONSTRAINT "largo_CuentaContable_50" CHECK ((char_length((cuentacontable)::text) <= 50)),
    CONSTRAINT "largo_DireccionPedido_50" CHECK ((char_length((direccionpedido)::text) <= 50)),
    CONSTRAINT "largo_Direccion_100" CHECK ((char_length((direccion)::text) <= 100)),
    CONSTRAINT "largo_Dni_20" CHECK ((char_length((dni)::text) <= 20)),
    CONSTRAINT "largo_FechaAlta_20" CHECK ((char_length((fechaalta)::text) <= 20)),
    CONSTRAINT "largo_NombreComercial_50" CHECK ((char_length((nombrecomercial)::text) <= 50)),
    CONSTRAINT "largo_Nombre_100" CHECK ((char_length((nombre)::text) <= 100)),
    CONSTRAINT "largo_PoblacionPedido_50" CHECK ((char_length((poblacionpedido)::text) <= 50)),
    CONSTRAINT "largo_ReceverQr_50" CHECK ((char_length((receverqr)::text) <= 50)),
    CONSTRAINT "largo_TarifaPresupuesto_2" CHECK ((char_length((tarifapresupuesto)::text) <= 2)),
    CONSTRAINT "largo_Telefono_30" CHECK ((char_length((telefono)::text) <= 30)),
    CONSTRAINT largo_banco_100 CHECK ((char_length((banco)::text) <= 100)),
    CONSTRAINT largo_email_100 CHECK ((char_length((email)::text) <= 100)),
    CONSTRAINT largo_fax_255 CHECK ((char_length((fax)::text) <= 255)),
    CONSTRAINT largo_noferta_255 CHECK ((char_length((noferta)::text) <= 255)),
    CONSTRAINT largo_poblacion_50 CHECK ((char_length((poblacion)::text) <= 50)),
    CONSTRAINT largo_provincia_50 CHECK ((char_length((provincia)::text) <= 50))
);


--
-- Name: cobros; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.cobros (
    anio public.citext,
    formacobro public.citext,
    importecobrado double precision DEFAULT 0,
    importedebido double precision DEFAULT 0,
    ndocumento public.citext,
    ncaja public.citext,
    observaciones public.citext,
    serie public.citext,
    z integer DEFAULT 0,
    idcobroprevision public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_Anio_4" CHECK ((char_length((anio)::text) <= 4)),
    CONSTRAINT "largo_FormaCobro_3" CHECK ((char_length((formacobro)::text) <= 3)),
    CONSTRAINT "largo_IdCobroPrevision_20" CHECK ((char_length((idcobroprevision)::text) <= 20)),
    CONSTRAINT "largo_NDocumento_20" CHECK ((char_length((ndocumento)::text) <= 20)),
    CONSTRAINT "largo_Ncaja_3" CHECK ((char_length((ncaja)::text) <= 3)),
    CONSTRAINT "largo_Observaciones_255" CHECK ((char_length((observaciones)::text) <= 255)),
    CONSTRAINT "largo_Serie_3" CHECK ((char_length((serie)::text) <= 3))
);


--
-- Name: codigopostal; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.codigopostal (
    id integer NOT NULL,
    provincia public.citext NOT NULL,
    poblacion public.citext NOT NULL,
    codigopostal public.citext,
    CONSTRAINT "largo_CodigoPostal_6" CHECK ((char_length((codigopostal)::text) <= 6)),
    CONSTRAINT "largo_Poblacion_100" CHECK ((char_length((poblacion)::text) <= 100)),
    CONSTRAINT largo_provincia_100 CHECK ((char_length((provincia)::text) <= 100))
);


--
-- Name: codigopostal_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.codigopostal ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.codigopostal_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: codigopostalventas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.codigopostalventas (
    id integer NOT NULL,
    codigopostal integer,
    doc public.citext,
    z integer DEFAULT 0,
    CONSTRAINT "largo_Doc_20" CHECK ((char_length((doc)::text) <= 20))
);


--
-- Name: codigopostalventas_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.codigopostalventas ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.codigopostalventas_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: consolidacionoffline; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.consolidacionoffline (
    origen public.citext NOT NULL,
    tabla public.citext NOT NULL,
    clave public.citext NOT NULL,
    fecha timestamp(0) without time zone,
    CONSTRAINT "largo_Clave_50" CHECK ((char_length((clave)::text) <= 50)),
    CONSTRAINT "largo_Origen_40" CHECK ((char_length((origen)::text) <= 40)),
    CONSTRAINT "largo_Tabla_40" CHECK ((char_length((tabla)::text) <= 40))
);


--
-- Name: contadordocumentos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.contadordocumentos (
    codigo public.citext NOT NULL,
    numero integer DEFAULT 0,
    CONSTRAINT "largo_Codigo_3" CHECK ((char_length((codigo)::text) <= 3))
);


--
-- Name: controlpresencia; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.controlpresencia (
    nlinea integer NOT NULL,
    act public.citext,
    operador public.citext,
    nombreoperador public.citext,
    caja public.citext,
    descripcioncaja public.citext,
    fecha public.citext,
    hora public.citext,
    tipomovimiento public.citext,
    entrada smallint DEFAULT 0,
    motivo public.citext,
    CONSTRAINT "largo_Act_1" CHECK ((char_length((act)::text) <= 1)),
    CONSTRAINT "largo_Caja_2" CHECK ((char_length((caja)::text) <= 2)),
    CONSTRAINT "largo_DescripcionCaja_20" CHECK ((char_length((descripcioncaja)::text) <= 20)),
    CONSTRAINT "largo_Fecha_10" CHECK ((char_length((fecha)::text) <= 10)),
    CONSTRAINT "largo_Hora_10" CHECK ((char_length((hora)::text) <= 10)),
    CONSTRAINT "largo_Motivo_200" CHECK ((char_length((motivo)::text) <= 200)),
    CONSTRAINT "largo_NombreOperador_30" CHECK ((char_length((nombreoperador)::text) <= 30)),
    CONSTRAINT "largo_Operador_10" CHECK ((char_length((operador)::text) <= 10)),
    CONSTRAINT "largo_TipoMovimiento_50" CHECK ((char_length((tipomovimiento)::text) <= 50))
);


--
-- Name: controlpresencia_nlinea_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.controlpresencia ALTER COLUMN nlinea ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.controlpresencia_nlinea_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: controlticketscajon; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.controlticketscajon (
    nlinea integer NOT NULL,
    doc public.citext,
    fecha date,
    tarjetas smallint DEFAULT 0,
    CONSTRAINT largo_doc_50 CHECK ((char_length((doc)::text) <= 50))
);


--
-- Name: controlticketscajon_nlinea_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.controlticketscajon ALTER COLUMN nlinea ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.controlticketscajon_nlinea_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: controlticketscajoncobrosmanuales; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.controlticketscajoncobrosmanuales (
    nlinea integer NOT NULL,
    cobromanual double precision DEFAULT 0,
    importemanual smallint DEFAULT 0,
    cobrado double precision DEFAULT 0,
    devolucion double precision DEFAULT 0,
    operadoractual public.citext,
    doc public.citext,
    fecha date,
    tarjetas smallint DEFAULT 0,
    masdatos public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_Operadoractual_250" CHECK ((char_length((operadoractual)::text) <= 250)),
    CONSTRAINT largo_doc_50 CHECK ((char_length((doc)::text) <= 50))
);


--
-- Name: controlticketscajoncobrosmanuales_nlinea_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.controlticketscajoncobrosmanuales ALTER COLUMN nlinea ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.controlticketscajoncobrosmanuales_nlinea_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: copiasseguridad; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.copiasseguridad (
    orden integer DEFAULT 0,
    origen public.citext,
    destino public.citext,
    CONSTRAINT "largo_Destino_255" CHECK ((char_length((destino)::text) <= 255)),
    CONSTRAINT "largo_Origen_255" CHECK ((char_length((origen)::text) <= 255))
);


--
-- Name: correccionesdocumento; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.correccionesdocumento (
    codigo integer NOT NULL,
    documento public.citext,
    campo public.citext,
    valoranterior public.citext,
    valornuevo public.citext,
    operador public.citext,
    fecha date,
    hora time(0) without time zone,
    caja public.citext,
    CONSTRAINT "largo_Caja_3" CHECK ((char_length((caja)::text) <= 3)),
    CONSTRAINT "largo_Campo_20" CHECK ((char_length((campo)::text) <= 20)),
    CONSTRAINT "largo_Documento_20" CHECK ((char_length((documento)::text) <= 20)),
    CONSTRAINT "largo_Operador_10" CHECK ((char_length((operador)::text) <= 10)),
    CONSTRAINT "largo_ValorAnterior_100" CHECK ((char_length((valoranterior)::text) <= 100)),
    CONSTRAINT "largo_ValorNuevo_100" CHECK ((char_length((valornuevo)::text) <= 100))
);


--
-- Name: correccionesdocumento_codigo_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.correccionesdocumento ALTER COLUMN codigo ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.correccionesdocumento_codigo_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: cuadrescaja; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.cuadrescaja (
    codigo integer NOT NULL,
    c500 integer DEFAULT 0,
    c200 integer DEFAULT 0,
    c100 integer DEFAULT 0,
    c50 integer DEFAULT 0,
    c20 integer DEFAULT 0,
    c10 integer DEFAULT 0,
    c5 integer DEFAULT 0,
    c2 integer DEFAULT 0,
    c1 integer DEFAULT 0,
    c50cent integer DEFAULT 0,
    c20cent integer DEFAULT 0,
    c10cent integer DEFAULT 0,
    c5cent integer DEFAULT 0,
    c2cent integer DEFAULT 0,
    c1cent integer DEFAULT 0,
    eszeta smallint DEFAULT 0,
    ncaja public.citext,
    totalcaja double precision DEFAULT 0,
    totalcontado double precision DEFAULT 0,
    z integer DEFAULT 0,
    fecha date,
    hora time(0) without time zone,
    CONSTRAINT "largo_NCaja_3" CHECK ((char_length((ncaja)::text) <= 3))
);


--
-- Name: cuadrescaja_codigo_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.cuadrescaja ALTER COLUMN codigo ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.cuadrescaja_codigo_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: datosvarios; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.datosvarios (
    emprazonsoc public.citext,
    nomcomercial public.citext,
    empdireccion public.citext,
    provincia public.citext,
    distrito public.citext,
    departamento public.citext,
    empruc public.citext,
    tipo_op public.citext,
    codanexo public.citext,
    guiarem public.citext,
    detraccion_ctabn public.citext,
    detraccion_cod public.citext,
    detraccion_porcent integer,
    impuestoservicio double precision
);


--
-- Name: defadornos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.defadornos (
    nadorno integer NOT NULL,
    lugar public.citext,
    posx integer DEFAULT 0,
    posy integer DEFAULT 0,
    ancho integer DEFAULT 900,
    largo integer DEFAULT 900,
    foto public.citext DEFAULT 'SINFOTO'::public.citext,
    CONSTRAINT "largo_Foto_50" CHECK ((char_length((foto)::text) <= 50)),
    CONSTRAINT "largo_Lugar_10" CHECK ((char_length((lugar)::text) <= 10))
);


--
-- Name: defadornos_nadorno_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.defadornos ALTER COLUMN nadorno ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.defadornos_nadorno_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: defmesas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.defmesas (
    nmesa public.citext NOT NULL,
    lugar public.citext,
    codigo integer,
    descripcion public.citext,
    mesaabierta smallint DEFAULT 0,
    impreso smallint DEFAULT 0,
    norden public.citext DEFAULT '0'::public.citext,
    operador public.citext DEFAULT '0'::public.citext,
    comensales integer DEFAULT 0,
    cliente public.citext DEFAULT '0'::public.citext,
    descuento double precision DEFAULT 0,
    modificado smallint DEFAULT 0,
    npedido integer DEFAULT 0,
    fecha date,
    hora public.citext,
    horafin public.citext DEFAULT 'SinHora'::public.citext,
    foto public.citext DEFAULT 'SINFOTO'::public.citext,
    posx integer DEFAULT 0,
    posy integer DEFAULT 0,
    ancho integer DEFAULT 900,
    largo integer DEFAULT 900,
    visible smallint DEFAULT 1,
    prepago public.citext DEFAULT '0'::public.citext,
    reservada smallint DEFAULT 0,
    avisado smallint DEFAULT 0,
    desactivaiva smallint DEFAULT 0,
    reserva public.citext DEFAULT ''::public.citext,
    observaparking public.citext DEFAULT ''::public.citext,
    cantidadenviococina integer DEFAULT 0,
    operadorbloqueo public.citext DEFAULT ''::public.citext,
    maxpax integer DEFAULT 0,
    minpax integer DEFAULT 0,
    cod_cover public.citext DEFAULT ''::public.citext,
    avisocartaonline public.citext DEFAULT '00000000'::public.citext,
    avisofechahora timestamp(0) without time zone,
    CONSTRAINT "largo_AvisoCartaOnline_100" CHECK ((char_length((avisocartaonline)::text) <= 100)),
    CONSTRAINT "largo_Cliente_20" CHECK ((char_length((cliente)::text) <= 20)),
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50)),
    CONSTRAINT "largo_Foto_50" CHECK ((char_length((foto)::text) <= 50)),
    CONSTRAINT "largo_HoraFin_10" CHECK ((char_length((horafin)::text) <= 10)),
    CONSTRAINT "largo_Hora_10" CHECK ((char_length((hora)::text) <= 10)),
    CONSTRAINT "largo_Lugar_10" CHECK ((char_length((lugar)::text) <= 10)),
    CONSTRAINT "largo_Norden_15" CHECK ((char_length((norden)::text) <= 15)),
    CONSTRAINT "largo_ObservaParking_50" CHECK ((char_length((observaparking)::text) <= 50)),
    CONSTRAINT "largo_OperadorBloqueo_5" CHECK ((char_length((operadorbloqueo)::text) <= 5)),
    CONSTRAINT "largo_Operador_10" CHECK ((char_length((operador)::text) <= 10)),
    CONSTRAINT "largo_Prepago_20" CHECK ((char_length((prepago)::text) <= 20)),
    CONSTRAINT "largo_Reserva_50" CHECK ((char_length((reserva)::text) <= 50)),
    CONSTRAINT largo_cod_cover_50 CHECK ((char_length((cod_cover)::text) <= 50)),
    CONSTRAINT "largo_nMesa_50" CHECK ((char_length((nmesa)::text) <= 50))
);


--
-- Name: deftiglobal; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.deftiglobal (
    id integer NOT NULL,
    codigolugar public.citext DEFAULT ''::public.citext,
    linea public.citext DEFAULT ''::public.citext,
    cabecera smallint DEFAULT 0,
    negrita smallint DEFAULT 0,
    expandido smallint DEFAULT 0,
    CONSTRAINT "largo_CodigoLugar_50" CHECK ((char_length((codigolugar)::text) <= 50)),
    CONSTRAINT largo_linea_100 CHECK ((char_length((linea)::text) <= 100))
);


--
-- Name: deftiglobal_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.deftiglobal ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.deftiglobal_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: dimensionfactura; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.dimensionfactura (
    nfactura integer NOT NULL,
    anchopapel double precision DEFAULT 0,
    cabeceraalto double precision DEFAULT 0,
    cuerpoalto double precision DEFAULT 0,
    piealto double precision DEFAULT 0,
    cargacentral smallint DEFAULT 0,
    descripcion public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50))
);


--
-- Name: documentosofflineapartados; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.documentosofflineapartados (
    origen public.citext NOT NULL,
    documento public.citext NOT NULL,
    mesa public.citext,
    motivo public.citext,
    fecha timestamp(0) without time zone,
    contenido public.citext,
    CONSTRAINT "largo_Documento_50" CHECK ((char_length((documento)::text) <= 50)),
    CONSTRAINT "largo_Mesa_50" CHECK ((char_length((mesa)::text) <= 50)),
    CONSTRAINT "largo_Origen_40" CHECK ((char_length((origen)::text) <= 40))
);


--
-- Name: entradamercancia; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.entradamercancia (
    numeroentrada public.citext NOT NULL,
    codproveedor public.citext NOT NULL,
    nfactura public.citext NOT NULL,
    esfactura integer DEFAULT 0 NOT NULL,
    almacen public.citext,
    fecha date,
    npedido public.citext DEFAULT '0'::public.citext,
    referencia public.citext DEFAULT '0'::public.citext,
    canal public.citext DEFAULT '0'::public.citext,
    dtoglobal double precision DEFAULT 0,
    dtopp double precision DEFAULT 0,
    portes bigint DEFAULT 0,
    tipoiva public.citext DEFAULT 'N'::public.citext,
    base bigint DEFAULT 0,
    iva bigint DEFAULT 0,
    total bigint DEFAULT 0,
    base1 bigint DEFAULT 0,
    base2 bigint DEFAULT 0,
    base3 bigint DEFAULT 0,
    base4 bigint DEFAULT 0,
    base5 bigint DEFAULT 0,
    iva1 bigint DEFAULT 0,
    iva2 bigint DEFAULT 0,
    iva3 bigint DEFAULT 0,
    iva4 bigint DEFAULT 0,
    iva5 bigint DEFAULT 0,
    total1 bigint DEFAULT 0,
    total2 bigint DEFAULT 0,
    total3 bigint DEFAULT 0,
    total4 bigint DEFAULT 0,
    total5 bigint DEFAULT 0,
    facturado integer DEFAULT 0,
    facturapagada integer DEFAULT 0,
    CONSTRAINT "largo_Almacen_50" CHECK ((char_length((almacen)::text) <= 50)),
    CONSTRAINT "largo_Canal_1" CHECK ((char_length((canal)::text) <= 1)),
    CONSTRAINT "largo_CodProveedor_20" CHECK ((char_length((codproveedor)::text) <= 20)),
    CONSTRAINT "largo_NFactura_50" CHECK ((char_length((nfactura)::text) <= 50)),
    CONSTRAINT "largo_NPedido_50" CHECK ((char_length((npedido)::text) <= 50)),
    CONSTRAINT "largo_NumeroEntrada_80" CHECK ((char_length((numeroentrada)::text) <= 80)),
    CONSTRAINT "largo_Referencia_50" CHECK ((char_length((referencia)::text) <= 50)),
    CONSTRAINT "largo_TipoIva_1" CHECK ((char_length((tipoiva)::text) <= 1))
);


--
-- Name: equiposred; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.equiposred (
    codigo integer NOT NULL,
    nombreequipo public.citext,
    horaingreso public.citext,
    diaingreso date,
    unidad public.citext,
    CONSTRAINT "largo_HoraIngreso_5" CHECK ((char_length((horaingreso)::text) <= 5)),
    CONSTRAINT "largo_NombreEquipo_50" CHECK ((char_length((nombreequipo)::text) <= 50)),
    CONSTRAINT "largo_Unidad_100" CHECK ((char_length((unidad)::text) <= 100))
);


--
-- Name: equiposred_codigo_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.equiposred ALTER COLUMN codigo ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.equiposred_codigo_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: equiposredonline; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.equiposredonline (
    codigo integer NOT NULL,
    nombreequipo public.citext,
    horaingreso public.citext,
    diaingreso date,
    unidad public.citext,
    serie public.citext DEFAULT ''::public.citext,
    serieoffline public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_HoraIngreso_5" CHECK ((char_length((horaingreso)::text) <= 5)),
    CONSTRAINT "largo_NombreEquipo_50" CHECK ((char_length((nombreequipo)::text) <= 50)),
    CONSTRAINT "largo_SERIE_3" CHECK ((char_length((serie)::text) <= 3)),
    CONSTRAINT "largo_SerieOffline_3" CHECK ((char_length((serieoffline)::text) <= 3)),
    CONSTRAINT "largo_Unidad_100" CHECK ((char_length((unidad)::text) <= 100))
);


--
-- Name: equiposredonline_codigo_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.equiposredonline ALTER COLUMN codigo ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.equiposredonline_codigo_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: escandallos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.escandallos (
    codigo public.citext NOT NULL,
    descripcion public.citext,
    codextras integer DEFAULT 0,
    loca integer,
    CONSTRAINT "largo_Codigo_20" CHECK ((char_length((codigo)::text) <= 20)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100))
);


--
-- Name: estadosesion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.estadosesion (
    ncaja public.citext,
    estado smallint DEFAULT 0,
    fechainicio timestamp(0) without time zone,
    fechacierre date,
    ultimaapertura public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_Ncaja_3" CHECK ((char_length((ncaja)::text) <= 3)),
    CONSTRAINT "largo_UltimaApertura_20" CHECK ((char_length((ultimaapertura)::text) <= 20))
);


--
-- Name: extras; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.extras (
    codextras integer,
    codarticulo public.citext,
    descripcion public.citext,
    pvpcero smallint DEFAULT 0,
    nextraspvpcero integer DEFAULT 0,
    orden integer DEFAULT 0,
    pedircantidad smallint DEFAULT 0,
    cantidadmaxima integer DEFAULT 0,
    pvp double precision DEFAULT 0,
    CONSTRAINT "largo_CodArticulo_20" CHECK ((char_length((codarticulo)::text) <= 20)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100))
);


--
-- Name: factoresconversion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.factoresconversion (
    codfactor public.citext NOT NULL,
    descripcion public.citext,
    unidades double precision DEFAULT 1,
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT largo_codfactor_20 CHECK ((char_length((codfactor)::text) <= 20))
);


--
-- Name: facturacabecera; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.facturacabecera (
    id integer NOT NULL,
    nfactura integer,
    fila double precision DEFAULT 0,
    columna double precision DEFAULT 0,
    tipodato public.citext DEFAULT ''::public.citext,
    texto public.citext,
    fuente public.citext DEFAULT 'Arial'::public.citext,
    tamano double precision DEFAULT 9,
    negrita smallint DEFAULT 0,
    esnumero smallint DEFAULT 0,
    alto double precision DEFAULT 0,
    color public.citext DEFAULT '0'::public.citext,
    formatodecimal smallint DEFAULT 0,
    CONSTRAINT "largo_Color_20" CHECK ((char_length((color)::text) <= 20)),
    CONSTRAINT "largo_Fuente_50" CHECK ((char_length((fuente)::text) <= 50)),
    CONSTRAINT "largo_Texto_255" CHECK ((char_length((texto)::text) <= 255)),
    CONSTRAINT "largo_TipoDato_50" CHECK ((char_length((tipodato)::text) <= 50))
);


--
-- Name: facturacabecera_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.facturacabecera ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.facturacabecera_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: facturacuerpo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.facturacuerpo (
    id integer NOT NULL,
    nfactura integer,
    fila double precision DEFAULT 0,
    columna double precision DEFAULT 0,
    tipodato public.citext DEFAULT ''::public.citext,
    texto public.citext,
    fuente public.citext DEFAULT 'Arial'::public.citext,
    tamano double precision DEFAULT 9,
    negrita smallint DEFAULT 0,
    esnumero smallint DEFAULT 0,
    alto double precision DEFAULT 0,
    color public.citext DEFAULT '0'::public.citext,
    formatodecimal smallint DEFAULT 0,
    CONSTRAINT "largo_Color_20" CHECK ((char_length((color)::text) <= 20)),
    CONSTRAINT "largo_Fuente_50" CHECK ((char_length((fuente)::text) <= 50)),
    CONSTRAINT "largo_Texto_255" CHECK ((char_length((texto)::text) <= 255)),
    CONSTRAINT "largo_TipoDato_50" CHECK ((char_length((tipodato)::text) <= 50))
);


--
-- Name: facturacuerpo_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.facturacuerpo ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.facturacuerpo_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: facturapie; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.facturapie (
    id integer NOT NULL,
    nfactura integer,
    fila double precision DEFAULT 0,
    columna double precision DEFAULT 0,
    tipodato public.citext DEFAULT ''::public.citext,
    texto public.citext,
    fuente public.citext DEFAULT 'Arial'::public.citext,
    tamano double precision DEFAULT 9,
    negrita smallint DEFAULT 0,
    esnumero smallint DEFAULT 0,
    alto double precision DEFAULT 0,
    color public.citext DEFAULT '0'::public.citext,
    formatodecimal smallint DEFAULT 0,
    CONSTRAINT "largo_Color_20" CHECK ((char_length((color)::text) <= 20)),
    CONSTRAINT "largo_Fuente_50" CHECK ((char_length((fuente)::text) <= 50)),
    CONSTRAINT "largo_Texto_255" CHECK ((char_length((texto)::text) <= 255)),
    CONSTRAINT "largo_TipoDato_50" CHECK ((char_length((tipodato)::text) <= 50))
);


--
-- Name: facturapie_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.facturapie ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.facturapie_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: familiacaja; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.familiacaja (
    ncaja integer NOT NULL,
    codigo public.citext NOT NULL,
    norden integer DEFAULT 0,
    CONSTRAINT "largo_Codigo_4" CHECK ((char_length((codigo)::text) <= 4))
);


--
-- Name: familiacarta; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.familiacarta (
    id integer NOT NULL,
    nombre public.citext,
    masdatos public.citext,
    urlfoto public.citext,
    visible smallint,
    orden integer,
    grupocarta integer,
    categoriatienda public.citext DEFAULT ''::public.citext,
    color public.citext DEFAULT '16777215'::public.citext,
    colortexto public.citext DEFAULT '0'::public.citext,
    masdatos_idioma public.citext DEFAULT '####'::public.citext,
    CONSTRAINT "largo_CategoriaTienda_4" CHECK ((char_length((categoriatienda)::text) <= 4)),
    CONSTRAINT "largo_Color_20" CHECK ((char_length((color)::text) <= 20)),
    CONSTRAINT "largo_MasDatos_255" CHECK ((char_length((masdatos)::text) <= 255)),
    CONSTRAINT "largo_Nombre_255" CHECK ((char_length((nombre)::text) <= 255)),
    CONSTRAINT "largo_UrlFoto_255" CHECK ((char_length((urlfoto)::text) <= 255)),
    CONSTRAINT "largo_colorTexto_20" CHECK ((char_length((colortexto)::text) <= 20)),
    CONSTRAINT largo_masdatos_idioma_200 CHECK ((char_length((masdatos_idioma)::text) <= 200))
);


--
-- Name: familiacarta_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.familiacarta ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.familiacarta_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: familiacartafamilia; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.familiacartafamilia (
    idfamiliacarta integer,
    idfamilia public.citext,
    CONSTRAINT "largo_IdFamilia_4" CHECK ((char_length((idfamilia)::text) <= 4))
);


--
-- Name: familiaidioma; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.familiaidioma (
    id integer NOT NULL,
    idfamilia public.citext,
    ididioma integer,
    descripcion public.citext,
    descripciontactil public.citext
);


--
-- Name: familiaidioma_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.familiaidioma ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.familiaidioma_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: fcertificada; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fcertificada (
    id integer NOT NULL,
    activo smallint,
    tipocertificado public.citext,
    territorio public.citext,
    fechaalta date,
    dimensionesqr public.citext,
    urlfacturas public.citext,
    urlverifica public.citext DEFAULT ''::public.citext,
    urlanulaciones public.citext,
    seriedefecto public.citext,
    urlverificacion public.citext,
    nombrecomercial public.citext,
    cif public.citext,
    nombre public.citext DEFAULT ''::public.citext,
    apellido1 public.citext DEFAULT ''::public.citext,
    apellido2 public.citext DEFAULT ''::public.citext,
    cif_ public.citext DEFAULT ''::public.citext,
    epigrafe public.citext DEFAULT ''::public.citext,
    claveregimenivaoptrascendencia public.citext DEFAULT '01'::public.citext,
    fechacaducacertificado date,
    dimensionqr public.citext,
    CONSTRAINT "largo_ClaveRegimenIvaOpTrascendencia_19" CHECK ((char_length((claveregimenivaoptrascendencia)::text) <= 19)),
    CONSTRAINT "largo_DimensionQr_10" CHECK ((char_length((dimensionqr)::text) <= 10)),
    CONSTRAINT "largo_DimensionesQr_100" CHECK ((char_length((dimensionesqr)::text) <= 100)),
    CONSTRAINT "largo_SerieDefecto_2" CHECK ((char_length((seriedefecto)::text) <= 2)),
    CONSTRAINT "largo_Territorio_50" CHECK ((char_length((territorio)::text) <= 50)),
    CONSTRAINT "largo_TipoCertificado_50" CHECK ((char_length((tipocertificado)::text) <= 50))
);


--
-- Name: fcertificada_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.fcertificada ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.fcertificada_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: fcertificadaarchivopendiente; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fcertificadaarchivopendiente (
    id integer NOT NULL,
    caja public.citext,
    documento public.citext,
    nombre public.citext,
    contenido public.citext,
    CONSTRAINT "largo_Caja_2" CHECK ((char_length((caja)::text) <= 2)),
    CONSTRAINT "largo_Documento_15" CHECK ((char_length((documento)::text) <= 15)),
    CONSTRAINT "largo_Nombre_40" CHECK ((char_length((nombre)::text) <= 40))
);


--
-- Name: fcertificadaarchivopendiente_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.fcertificadaarchivopendiente ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.fcertificadaarchivopendiente_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: fcertificadabloqueo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fcertificadabloqueo (
    serie public.citext NOT NULL,
    quienbloquea public.citext DEFAULT ''::public.citext,
    bloqueado integer DEFAULT 0,
    CONSTRAINT "largo_Serie_1" CHECK ((char_length((serie)::text) <= 1))
);


--
-- Name: fcertificadacolabloqueo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fcertificadacolabloqueo (
    id integer NOT NULL,
    serie public.citext,
    identidad public.citext,
    latido timestamp(0) without time zone,
    CONSTRAINT "largo_Serie_1" CHECK ((char_length((serie)::text) <= 1))
);


--
-- Name: fcertificadacolabloqueo_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.fcertificadacolabloqueo ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.fcertificadacolabloqueo_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: fcertificadaconcatena; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fcertificadaconcatena (
    id integer NOT NULL,
    caja public.citext,
    documento public.citext,
    serie public.citext,
    fecha public.citext,
    signaturevalue public.citext,
    quienbloquea public.citext DEFAULT ''::public.citext,
    bloqueado integer DEFAULT 0,
    tiporegistro integer DEFAULT 0,
    CONSTRAINT "largo_Caja_2" CHECK ((char_length((caja)::text) <= 2)),
    CONSTRAINT "largo_Documento_15" CHECK ((char_length((documento)::text) <= 15)),
    CONSTRAINT "largo_Fecha_10" CHECK ((char_length((fecha)::text) <= 10)),
    CONSTRAINT "largo_Serie_1" CHECK ((char_length((serie)::text) <= 1))
);


--
-- Name: fcertificadaconcatena_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.fcertificadaconcatena ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.fcertificadaconcatena_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: fcertificadadocumento; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fcertificadadocumento (
    id integer NOT NULL,
    doc public.citext NOT NULL,
    documentoxml public.citext,
    firma public.citext,
    estado integer,
    respuestaxml public.citext,
    fechahora timestamp(0) without time zone,
    estadorespuesta public.citext,
    tipo integer,
    serie public.citext,
    huella public.citext,
    url public.citext,
    CONSTRAINT "largo_Doc_20" CHECK ((char_length((doc)::text) <= 20))
);


--
-- Name: fcertificadadocumento_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.fcertificadadocumento ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.fcertificadadocumento_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: festivos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.festivos (
    fecha date NOT NULL
);


--
-- Name: formaspago; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.formaspago (
    codigo public.citext NOT NULL,
    descripcion public.citext,
    tipoimpresion public.citext DEFAULT 'F'::public.citext,
    orden integer DEFAULT 0,
    solopagos smallint DEFAULT 0,
    visiblestablets smallint DEFAULT 1,
    CONSTRAINT "largo_Codigo_3" CHECK ((char_length((codigo)::text) <= 3)),
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50)),
    CONSTRAINT "largo_TipoImpresion_1" CHECK ((char_length((tipoimpresion)::text) <= 1))
);


--
-- Name: grupos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.grupos (
    descripcion public.citext NOT NULL,
    CONSTRAINT "largo_Descripcion_30" CHECK ((char_length((descripcion)::text) <= 30))
);


--
-- Name: grupotablas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.grupotablas (
    nlinea integer NOT NULL,
    idgrupo public.citext,
    idclaves public.citext,
    clave public.citext,
    permitido smallint DEFAULT 0,
    obligameterclave smallint DEFAULT 0,
    descripcion public.citext,
    CONSTRAINT "largo_Clave_10" CHECK ((char_length((clave)::text) <= 10)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT "largo_IdClaves_10" CHECK ((char_length((idclaves)::text) <= 10)),
    CONSTRAINT "largo_IdGrupo_30" CHECK ((char_length((idgrupo)::text) <= 30))
);


--
-- Name: grupotablas_nlinea_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.grupotablas ALTER COLUMN nlinea ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.grupotablas_nlinea_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: historicobonos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.historicobonos (
    id integer NOT NULL,
    articulobono public.citext,
    cantidad double precision DEFAULT 0,
    codarticulobono public.citext,
    codigotarjeta public.citext,
    documento public.citext,
    fecha public.citext,
    hora public.citext,
    nombreoperador public.citext,
    observaciones public.citext,
    operador public.citext,
    CONSTRAINT "largo_ArticuloBono_100" CHECK ((char_length((articulobono)::text) <= 100)),
    CONSTRAINT "largo_CodArticuloBono_20" CHECK ((char_length((codarticulobono)::text) <= 20)),
    CONSTRAINT "largo_CodigoTarjeta_51" CHECK ((char_length((codigotarjeta)::text) <= 51)),
    CONSTRAINT "largo_Documento_50" CHECK ((char_length((documento)::text) <= 50)),
    CONSTRAINT "largo_Fecha_10" CHECK ((char_length((fecha)::text) <= 10)),
    CONSTRAINT "largo_Hora_10" CHECK ((char_length((hora)::text) <= 10)),
    CONSTRAINT "largo_NombreOperador_100" CHECK ((char_length((nombreoperador)::text) <= 100)),
    CONSTRAINT "largo_Observaciones_255" CHECK ((char_length((observaciones)::text) <= 255)),
    CONSTRAINT "largo_Operador_10" CHECK ((char_length((operador)::text) <= 10))
);


--
-- Name: historicobonos_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.historicobonos ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.historicobonos_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: horariodes; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.horariodes (
    id integer NOT NULL,
    dia integer DEFAULT 0,
    horaini time(0) without time zone,
    horafin time(0) without time zone,
    importe double precision DEFAULT 0
);


--
-- Name: horariodes_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.horariodes ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.horariodes_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: horarioreutiliza; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.horarioreutiliza (
    id integer NOT NULL,
    caja public.citext,
    horaini time(0) without time zone,
    horafin time(0) without time zone,
    CONSTRAINT "largo_Caja_10" CHECK ((char_length((caja)::text) <= 10))
);


--
-- Name: horarioreutiliza_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.horarioreutiliza ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.horarioreutiliza_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: identidadbaseoffline; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.identidadbaseoffline (
    id public.citext NOT NULL,
    CONSTRAINT "largo_Id_40" CHECK ((char_length((id)::text) <= 40))
);


--
-- Name: idioma; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.idioma (
    id integer NOT NULL,
    codigo public.citext,
    descripcion public.citext,
    foto public.citext,
    activo smallint
);


--
-- Name: idioma_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.idioma ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.idioma_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: importetexto; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.importetexto (
    documento public.citext NOT NULL,
    montoenletras public.citext,
    impuesto double precision DEFAULT 0,
    tipoanulacion public.citext DEFAULT ''::public.citext,
    numeroanulacion public.citext DEFAULT ''::public.citext,
    serieanulacion public.citext DEFAULT ''::public.citext,
    opeinafecta double precision,
    opeexoneradas double precision,
    opegratuita double precision,
    fecha date,
    servicioimporte double precision,
    CONSTRAINT largo_documento_20 CHECK ((char_length((documento)::text) <= 20)),
    CONSTRAINT largo_montoenletras_255 CHECK ((char_length((montoenletras)::text) <= 255)),
    CONSTRAINT largo_numeroanulacion_13 CHECK ((char_length((numeroanulacion)::text) <= 13)),
    CONSTRAINT largo_serieanulacion_3 CHECK ((char_length((serieanulacion)::text) <= 3)),
    CONSTRAINT largo_tipoanulacion_1 CHECK ((char_length((tipoanulacion)::text) <= 1))
);


--
-- Name: impresorasremotasdefecto; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.impresorasremotasdefecto (
    id integer NOT NULL,
    descripcion public.citext,
    impresoradefecto public.citext,
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50)),
    CONSTRAINT "largo_ImpresoraDefecto_100" CHECK ((char_length((impresoradefecto)::text) <= 100))
);


--
-- Name: impresorasremotasdefecto_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.impresorasremotasdefecto ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.impresorasremotasdefecto_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: impresorasremotasperfiles; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.impresorasremotasperfiles (
    id integer NOT NULL,
    codigo integer,
    descripcion public.citext,
    dias public.citext,
    horainicio public.citext,
    horafin public.citext,
    emergencias smallint DEFAULT 0,
    lugares public.citext,
    ticketpda public.citext DEFAULT ''::public.citext,
    facturapda public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50)),
    CONSTRAINT "largo_Dias_7" CHECK ((char_length((dias)::text) <= 7)),
    CONSTRAINT "largo_FacturaPda_100" CHECK ((char_length((facturapda)::text) <= 100)),
    CONSTRAINT "largo_HoraFin_5" CHECK ((char_length((horafin)::text) <= 5)),
    CONSTRAINT "largo_HoraInicio_5" CHECK ((char_length((horainicio)::text) <= 5)),
    CONSTRAINT "largo_Lugares_250" CHECK ((char_length((lugares)::text) <= 250)),
    CONSTRAINT "largo_TicketPda_100" CHECK ((char_length((ticketpda)::text) <= 100))
);


--
-- Name: impresorasremotasperfiles_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.impresorasremotasperfiles ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.impresorasremotasperfiles_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: ivastotales; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.ivastotales (
    nlinea integer NOT NULL,
    documento public.citext,
    z integer,
    caja public.citext,
    civa double precision,
    base double precision,
    iva double precision,
    subtotal double precision,
    codigorecargo double precision,
    recargo double precision,
    total double precision,
    CONSTRAINT "largo_Documento_15" CHECK ((char_length((documento)::text) <= 15)),
    CONSTRAINT largo_caja_2 CHECK ((char_length((caja)::text) <= 2))
);


--
-- Name: ivastotales_nlinea_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.ivastotales ALTER COLUMN nlinea ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.ivastotales_nlinea_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: lineasentradamercancia; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.lineasentradamercancia (
    id integer NOT NULL,
    numeroentrada public.citext,
    linea integer,
    codigoproducto public.citext,
    descripcion public.citext,
    cantidadentrada double precision DEFAULT 0,
    cantidadproporcional double precision DEFAULT 1,
    cantidadentradatotal double precision DEFAULT 0,
    precioentrada bigint DEFAULT 0,
    descuentolinea double precision DEFAULT 0,
    factorconversion public.citext DEFAULT '0'::public.citext,
    ivaaplicado double precision DEFAULT 0,
    bruto bigint DEFAULT 0,
    ivatotal bigint DEFAULT 0,
    CONSTRAINT "largo_CodigoProducto_40" CHECK ((char_length((codigoproducto)::text) <= 40)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT "largo_FactorConversion_20" CHECK ((char_length((factorconversion)::text) <= 20)),
    CONSTRAINT "largo_NumeroEntrada_80" CHECK ((char_length((numeroentrada)::text) <= 80))
);


--
-- Name: lineasentradamercancia_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.lineasentradamercancia ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.lineasentradamercancia_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: lineasescandallos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.lineasescandallos (
    id integer NOT NULL,
    codigoescandallo public.citext,
    codigo public.citext,
    cantidad double precision DEFAULT 0,
    opcional smallint DEFAULT 0,
    CONSTRAINT "largo_CodigoEscandallo_20" CHECK ((char_length((codigoescandallo)::text) <= 20)),
    CONSTRAINT "largo_Codigo_20" CHECK ((char_length((codigo)::text) <= 20))
);


--
-- Name: lineasescandallos_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.lineasescandallos ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.lineasescandallos_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: lineasmenus; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.lineasmenus (
    id integer NOT NULL,
    codigomenu public.citext,
    codigoarticulo public.citext,
    orden public.citext,
    CONSTRAINT "largo_CodigoArticulo_20" CHECK ((char_length((codigoarticulo)::text) <= 20)),
    CONSTRAINT "largo_CodigoMenu_20" CHECK ((char_length((codigomenu)::text) <= 20)),
    CONSTRAINT "largo_Orden_2" CHECK ((char_length((orden)::text) <= 2))
);


--
-- Name: lineasmenus_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.lineasmenus ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.lineasmenus_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: lineasmesatraidas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.lineasmesatraidas (
    nlineaoffline integer NOT NULL,
    nlineaprincipal integer,
    nmesa public.citext,
    clavelinea public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_ClaveLinea_40" CHECK ((char_length((clavelinea)::text) <= 40)),
    CONSTRAINT largo_nmesa_50 CHECK ((char_length((nmesa)::text) <= 50))
);


--
-- Name: lineaspagosanticipados; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.lineaspagosanticipados (
    id integer NOT NULL,
    albaran public.citext,
    factura public.citext,
    nif public.citext,
    CONSTRAINT "largo_Albaran_20" CHECK ((char_length((albaran)::text) <= 20)),
    CONSTRAINT "largo_Factura_20" CHECK ((char_length((factura)::text) <= 20)),
    CONSTRAINT "largo_Nif_20" CHECK ((char_length((nif)::text) <= 20))
);


--
-- Name: lineaspagosanticipados_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.lineaspagosanticipados ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.lineaspagosanticipados_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: lineaspresupuesto; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.lineaspresupuesto (
    npre integer,
    linea integer,
    codigo public.citext DEFAULT ''::public.citext,
    producto public.citext DEFAULT ''::public.citext,
    observacion public.citext DEFAULT '-'::public.citext,
    cantidad double precision DEFAULT 0,
    punitario double precision DEFAULT 0,
    descuentolinea double precision DEFAULT 0,
    precio double precision DEFAULT 0,
    ivaproducto double precision DEFAULT 0,
    tipoarticulo public.citext DEFAULT ''::public.citext,
    referencialineas integer,
    CONSTRAINT "largo_Codigo_50" CHECK ((char_length((codigo)::text) <= 50)),
    CONSTRAINT "largo_Observacion_255" CHECK ((char_length((observacion)::text) <= 255)),
    CONSTRAINT "largo_Producto_100" CHECK ((char_length((producto)::text) <= 100)),
    CONSTRAINT "largo_TipoArticulo_2" CHECK ((char_length((tipoarticulo)::text) <= 2))
);


--
-- Name: lineasventas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.lineasventas (
    caja public.citext,
    cantidad double precision DEFAULT 0,
    codigoarticulo public.citext,
    codigofamilia public.citext,
    descripcion public.citext,
    documento public.citext NOT NULL,
    ivaarticulo double precision DEFAULT 0,
    linea integer,
    numerico double precision DEFAULT 0,
    operador public.citext,
    punitario double precision DEFAULT 0,
    tipoarticulo public.citext,
    z integer DEFAULT 0,
    recargo double precision DEFAULT 0,
    recargoimporte double precision DEFAULT 0,
    observaciones public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_Caja_3" CHECK ((char_length((caja)::text) <= 3)),
    CONSTRAINT "largo_CodigoArticulo_20" CHECK ((char_length((codigoarticulo)::text) <= 20)),
    CONSTRAINT "largo_CodigoFamilia_4" CHECK ((char_length((codigofamilia)::text) <= 4)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT "largo_Documento_20" CHECK ((char_length((documento)::text) <= 20)),
    CONSTRAINT "largo_Observaciones_200" CHECK ((char_length((observaciones)::text) <= 200)),
    CONSTRAINT "largo_Operador_10" CHECK ((char_length((operador)::text) <= 10)),
    CONSTRAINT "largo_TipoArticulo_1" CHECK ((char_length((tipoarticulo)::text) <= 1))
);


--
-- Name: lineasventassinzeta; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.lineasventassinzeta (
    cantidad double precision DEFAULT 0,
    codigoarticulo public.citext,
    codigofamilia public.citext,
    descripcion public.citext,
    documento public.citext NOT NULL,
    linea integer,
    numerico double precision DEFAULT 0,
    operador public.citext,
    punitario double precision DEFAULT 0,
    tipoarticulo public.citext,
    ivaarticulo double precision DEFAULT 0,
    caja public.citext,
    z integer DEFAULT 0,
    recargo double precision DEFAULT 0,
    recargoimporte double precision DEFAULT 0,
    observaciones public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_Caja_3" CHECK ((char_length((caja)::text) <= 3)),
    CONSTRAINT "largo_CodigoArticulo_20" CHECK ((char_length((codigoarticulo)::text) <= 20)),
    CONSTRAINT "largo_CodigoFamilia_4" CHECK ((char_length((codigofamilia)::text) <= 4)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT "largo_Documento_20" CHECK ((char_length((documento)::text) <= 20)),
    CONSTRAINT "largo_Observaciones_200" CHECK ((char_length((observaciones)::text) <= 200)),
    CONSTRAINT "largo_Operador_10" CHECK ((char_length((operador)::text) <= 10)),
    CONSTRAINT "largo_TipoArticulo_1" CHECK ((char_length((tipoarticulo)::text) <= 1))
);


--
-- Name: lineaszonas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.lineaszonas (
    codigozona public.citext,
    codigo public.citext,
    CONSTRAINT "largo_CodigoZona_10" CHECK ((char_length((codigozona)::text) <= 10)),
    CONSTRAINT "largo_Codigo_10" CHECK ((char_length((codigo)::text) <= 10))
);


--
-- Name: lotes; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.lotes (
    id integer NOT NULL,
    nombrearticulo public.citext,
    refproveedor public.citext,
    codigobarrasproveedor integer,
    codigoarticulo public.citext,
    codigobarras public.citext,
    cifproveedor public.citext,
    nombrelote public.citext,
    stocklote double precision,
    stockinicial double precision,
    fechacreacion date,
    fechacaduca date,
    loteasociado integer,
    CONSTRAINT "largo_CifProveedor_20" CHECK ((char_length((cifproveedor)::text) <= 20)),
    CONSTRAINT "largo_CodigoBarras_30" CHECK ((char_length((codigobarras)::text) <= 30)),
    CONSTRAINT "largo_RefProveedor_30" CHECK ((char_length((refproveedor)::text) <= 30)),
    CONSTRAINT "largo_codigoArticulo_20" CHECK ((char_length((codigoarticulo)::text) <= 20)),
    CONSTRAINT "largo_nombreArticulo_100" CHECK ((char_length((nombrearticulo)::text) <= 100)),
    CONSTRAINT "largo_nombreLote_100" CHECK ((char_length((nombrelote)::text) <= 100))
);


--
-- Name: lotes_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.lotes ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.lotes_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: loteshistorico; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.loteshistorico (
    id integer NOT NULL,
    descripcionarticulo public.citext,
    codigoarticulo public.citext,
    nombrelote public.citext,
    idlote integer,
    fecha date,
    cantidad double precision,
    documento public.citext,
    tipomovimiento public.citext,
    CONSTRAINT "largo_CodigoArticulo_20" CHECK ((char_length((codigoarticulo)::text) <= 20)),
    CONSTRAINT "largo_Documento_100" CHECK ((char_length((documento)::text) <= 100)),
    CONSTRAINT "largo_TipoMovimiento_50" CHECK ((char_length((tipomovimiento)::text) <= 50)),
    CONSTRAINT "largo_descripcionArticulo_100" CHECK ((char_length((descripcionarticulo)::text) <= 100)),
    CONSTRAINT "largo_nombreLote_30" CHECK ((char_length((nombrelote)::text) <= 30))
);


--
-- Name: loteshistorico_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.loteshistorico ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.loteshistorico_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: lugaresservicios; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.lugaresservicios (
    codigo public.citext NOT NULL,
    nombre public.citext,
    caja public.citext,
    colorfondo public.citext DEFAULT '0'::public.citext,
    f1 public.citext DEFAULT 'T'::public.citext,
    f8 public.citext DEFAULT 'T'::public.citext,
    f12 public.citext DEFAULT 'T'::public.citext,
    fotofondo public.citext DEFAULT 'SINFOTO'::public.citext,
    ivaincluido smallint DEFAULT 1,
    pedircomensales smallint DEFAULT 0,
    pediroperador smallint DEFAULT 0,
    responsable public.citext,
    serie public.citext DEFAULT 'A'::public.citext,
    tarifa integer DEFAULT 1,
    tarifafestivo integer DEFAULT 1,
    tarifafinsemana integer DEFAULT 1,
    tarifanocturna integer DEFAULT 1,
    verreservas smallint DEFAULT 1,
    verplaning smallint DEFAULT 1,
    reservasolopalvo smallint DEFAULT 1,
    CONSTRAINT "largo_Caja_3" CHECK ((char_length((caja)::text) <= 3)),
    CONSTRAINT "largo_Codigo_10" CHECK ((char_length((codigo)::text) <= 10)),
    CONSTRAINT "largo_ColorFondo_20" CHECK ((char_length((colorfondo)::text) <= 20)),
    CONSTRAINT "largo_F12_1" CHECK ((char_length((f12)::text) <= 1)),
    CONSTRAINT "largo_F1_1" CHECK ((char_length((f1)::text) <= 1)),
    CONSTRAINT "largo_F8_1" CHECK ((char_length((f8)::text) <= 1)),
    CONSTRAINT "largo_FotoFondo_255" CHECK ((char_length((fotofondo)::text) <= 255)),
    CONSTRAINT "largo_Nombre_50" CHECK ((char_length((nombre)::text) <= 50)),
    CONSTRAINT "largo_Responsable_10" CHECK ((char_length((responsable)::text) <= 10)),
    CONSTRAINT "largo_Serie_1" CHECK ((char_length((serie)::text) <= 1))
);


--
-- Name: maestroarticulos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.maestroarticulos (
    codigo public.citext NOT NULL,
    codigofamilia public.citext,
    descripcion public.citext,
    descripciontactil public.citext,
    pvp1 double precision DEFAULT 0,
    pvp2 double precision DEFAULT 0,
    pvp3 double precision DEFAULT 0,
    pvp4 double precision DEFAULT 0,
    pvp5 double precision DEFAULT 0,
    pvp6 double precision DEFAULT 0,
    pvp7 double precision DEFAULT 0,
    pvp8 double precision DEFAULT 0,
    pvp9 double precision DEFAULT 0,
    pvp10 double precision DEFAULT 0,
    stock double precision DEFAULT 0,
    stockmax double precision DEFAULT 0,
    stockmin double precision DEFAULT 0,
    tipoarticulo public.citext,
    vendible smallint DEFAULT 1,
    lugarpreparacion public.citext DEFAULT '0'::public.citext,
    pararcantidad smallint DEFAULT 0,
    ivaarticulo double precision,
    fechacreacion date,
    fechacaducidad date,
    calificador integer DEFAULT 0,
    ivacompra double precision DEFAULT 0,
    almacen public.citext DEFAULT 'NINGUNO'::public.citext,
    foto public.citext DEFAULT 'SINFOTO'::public.citext,
    codigobarras public.citext DEFAULT '0'::public.citext,
    codigobarras2 public.citext DEFAULT '0'::public.citext,
    codigobarras3 public.citext DEFAULT '0'::public.citext,
    codigobarras4 public.citext DEFAULT '0'::public.citext,
    codigobarras5 public.citext DEFAULT '0'::public.citext,
    codigobarras6 public.citext DEFAULT '0'::public.citext,
    puntos double precision DEFAULT 0,
    costo double precision DEFAULT 0,
    escompra smallint DEFAULT 0,
    cifproveedor public.citext DEFAULT 'SINPROVEEDOR'::public.citext,
    perecedero smallint DEFAULT 0,
    color public.citext DEFAULT '5237992'::public.citext,
    colortexto public.citext DEFAULT '0'::public.citext,
    orden integer DEFAULT 0,
    tipocalifica public.citext DEFAULT '0'::public.citext,
    calificadorobligatorio integer DEFAULT 0,
    calificadordefecto integer DEFAULT 0,
    recargoequivalencia double precision DEFAULT 0,
    diascaduca integer,
    unidadespeso public.citext DEFAULT '0'::public.citext,
    tienelotes smallint DEFAULT 0,
    textoimpresoraremota public.citext,
    stockdia double precision DEFAULT 0,
    cantidadrestardia double precision DEFAULT 0,
    minimodia double precision DEFAULT 0,
    stockactualdia double precision DEFAULT 0,
    alergenos public.citext DEFAULT '00000000000000'::public.citext,
    vercartavirtual smallint DEFAULT 1,
    online smallint DEFAULT 0,
    pvponline integer DEFAULT 1,
    descripcionlarga public.citext DEFAULT ''::public.citext,
    stockweb double precision DEFAULT 0,
    erp smallint DEFAULT 0,
    ingredientes_idioma public.citext DEFAULT '####'::public.citext,
    descripcion_idioma public.citext DEFAULT '####'::public.citext,
    descripcion_larga_idioma public.citext DEFAULT '####'::public.citext,
    CONSTRAINT "largo_Alergenos_50" CHECK ((char_length((alergenos)::text) <= 50)),
    CONSTRAINT "largo_Almacen_50" CHECK ((char_length((almacen)::text) <= 50)),
    CONSTRAINT "largo_CIFProveedor_20" CHECK ((char_length((cifproveedor)::text) <= 20)),
    CONSTRAINT "largo_CodigoBarras2_30" CHECK ((char_length((codigobarras2)::text) <= 30)),
    CONSTRAINT "largo_CodigoBarras3_30" CHECK ((char_length((codigobarras3)::text) <= 30)),
    CONSTRAINT "largo_CodigoBarras4_30" CHECK ((char_length((codigobarras4)::text) <= 30)),
    CONSTRAINT "largo_CodigoBarras5_30" CHECK ((char_length((codigobarras5)::text) <= 30)),
    CONSTRAINT "largo_CodigoBarras6_30" CHECK ((char_length((codigobarras6)::text) <= 30)),
    CONSTRAINT "largo_CodigoBarras_30" CHECK ((char_length((codigobarras)::text) <= 30)),
    CONSTRAINT "largo_CodigoFamilia_4" CHECK ((char_length((codigofamilia)::text) <= 4)),
    CONSTRAINT "largo_Codigo_20" CHECK ((char_length((codigo)::text) <= 20)),
    CONSTRAINT "largo_ColorTexto_20" CHECK ((char_length((colortexto)::text) <= 20)),
    CONSTRAINT "largo_Color_20" CHECK ((char_length((color)::text) <= 20)),
    CONSTRAINT "largo_DescripcionTactil_100" CHECK ((char_length((descripciontactil)::text) <= 100)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT "largo_Foto_255" CHECK ((char_length((foto)::text) <= 255)),
    CONSTRAINT "largo_LugarPreparacion_200" CHECK ((char_length((lugarpreparacion)::text) <= 200)),
    CONSTRAINT "largo_TextoImpresoraRemota_100" CHECK ((char_length((textoimpresoraremota)::text) <= 100)),
    CONSTRAINT "largo_TipoArticulo_1" CHECK ((char_length((tipoarticulo)::text) <= 1)),
    CONSTRAINT "largo_TipoCalifica_5" CHECK ((char_length((tipocalifica)::text) <= 5)),
    CONSTRAINT "largo_UnidadesPeso_30" CHECK ((char_length((unidadespeso)::text) <= 30)),
    CONSTRAINT largo_descripcion_idioma_200 CHECK ((char_length((descripcion_idioma)::text) <= 200)),
    CONSTRAINT largo_descripcion_larga_idioma_200 CHECK ((char_length((descripcion_larga_idioma)::text) <= 200))
);


--
-- Name: maestrofamilia; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.maestrofamilia (
    codigo public.citext NOT NULL,
    descripcion public.citext,
    dtactil public.citext,
    tipocalifica public.citext DEFAULT '0'::public.citext,
    padre public.citext DEFAULT 'XX'::public.citext,
    vendible smallint DEFAULT 1,
    verenbarra smallint DEFAULT 0,
    invent smallint DEFAULT 0,
    dibujo public.citext DEFAULT ''::public.citext,
    color public.citext DEFAULT '5237992'::public.citext,
    colortexto public.citext DEFAULT '0'::public.citext,
    mostrarenzeta smallint DEFAULT 1,
    desglosezeta smallint DEFAULT 0,
    erp smallint DEFAULT 0,
    descripcion_idioma public.citext DEFAULT '####'::public.citext,
    CONSTRAINT "largo_Codigo_4" CHECK ((char_length((codigo)::text) <= 4)),
    CONSTRAINT "largo_ColorTexto_20" CHECK ((char_length((colortexto)::text) <= 20)),
    CONSTRAINT "largo_Color_20" CHECK ((char_length((color)::text) <= 20)),
    CONSTRAINT "largo_DTactil_50" CHECK ((char_length((dtactil)::text) <= 50)),
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50)),
    CONSTRAINT "largo_Dibujo_255" CHECK ((char_length((dibujo)::text) <= 255)),
    CONSTRAINT "largo_Padre_10" CHECK ((char_length((padre)::text) <= 10)),
    CONSTRAINT "largo_TipoCalifica_5" CHECK ((char_length((tipocalifica)::text) <= 5)),
    CONSTRAINT largo_descripcion_idioma_200 CHECK ((char_length((descripcion_idioma)::text) <= 200))
);


--
-- Name: menus; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.menus (
    codigo public.citext NOT NULL,
    CONSTRAINT "largo_Codigo_20" CHECK ((char_length((codigo)::text) <= 20))
);


--
-- Name: mesas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.mesas (
    nlinea integer NOT NULL,
    nmesa integer,
    caja public.citext,
    codigo public.citext,
    descripcion public.citext,
    cantidad double precision,
    punitario double precision,
    precio double precision,
    grupo public.citext,
    lugarpreparacion public.citext,
    codigofamilia public.citext,
    operador public.citext,
    fecha timestamp(0) without time zone,
    hora time(0) without time zone,
    norden public.citext,
    impreso smallint,
    cocina smallint,
    calificador1 integer,
    calificador2 integer,
    calificador3 integer,
    calificador4 integer,
    calificador5 integer,
    puntos integer,
    aceleraborrado smallint DEFAULT 0,
    casa smallint,
    loca smallint,
    tipoarticulo public.citext,
    ivaarticulo double precision,
    referencialinea integer DEFAULT 0,
    cantidadpedida double precision DEFAULT 0,
    idtemporal integer DEFAULT 0,
    sesion public.citext DEFAULT ''::public.citext,
    clavelinea public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_ClaveLinea_40" CHECK ((char_length((clavelinea)::text) <= 40)),
    CONSTRAINT "largo_Norden_15" CHECK ((char_length((norden)::text) <= 15)),
    CONSTRAINT "largo_Operador_10" CHECK ((char_length((operador)::text) <= 10)),
    CONSTRAINT "largo_TipoArticulo_1" CHECK ((char_length((tipoarticulo)::text) <= 1)),
    CONSTRAINT largo_caja_3 CHECK ((char_length((caja)::text) <= 3)),
    CONSTRAINT largo_codigo_20 CHECK ((char_length((codigo)::text) <= 20)),
    CONSTRAINT largo_codigofamilia_4 CHECK ((char_length((codigofamilia)::text) <= 4)),
    CONSTRAINT largo_descripcion_100 CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT largo_grupo_2 CHECK ((char_length((grupo)::text) <= 2)),
    CONSTRAINT largo_lugarpreparacion_200 CHECK ((char_length((lugarpreparacion)::text) <= 200))
);


--
-- Name: mesas_nlinea_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.mesas ALTER COLUMN nlinea ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.mesas_nlinea_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: mesasborradas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.mesasborradas (
    nlinea integer NOT NULL,
    numero integer,
    descripcion public.citext,
    lugar public.citext,
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50)),
    CONSTRAINT "largo_Lugar_50" CHECK ((char_length((lugar)::text) <= 50))
);


--
-- Name: mesasborradas_nlinea_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.mesasborradas ALTER COLUMN nlinea ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.mesasborradas_nlinea_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: modificadoresimpresion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.modificadoresimpresion (
    codigo integer NOT NULL,
    descripcion public.citext,
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50))
);


--
-- Name: movcaja; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.movcaja (
    codigo integer NOT NULL,
    z integer DEFAULT 0,
    tmovimi public.citext,
    ncaja public.citext,
    importe double precision DEFAULT 0,
    entrada smallint DEFAULT 0,
    fecha date,
    hora time(0) without time zone,
    responsable public.citext,
    observaciones public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_NCaja_3" CHECK ((char_length((ncaja)::text) <= 3)),
    CONSTRAINT "largo_Observaciones_255" CHECK ((char_length((observaciones)::text) <= 255)),
    CONSTRAINT "largo_Responsable_255" CHECK ((char_length((responsable)::text) <= 255)),
    CONSTRAINT "largo_TMOVIMI_20" CHECK ((char_length((tmovimi)::text) <= 20))
);


--
-- Name: movcaja_codigo_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.movcaja ALTER COLUMN codigo ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.movcaja_codigo_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: movimiento; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.movimiento (
    id integer NOT NULL,
    codigocliente public.citext,
    nombrecliente public.citext,
    hora public.citext,
    fecha public.citext,
    descripcion public.citext,
    importe double precision DEFAULT 0,
    numerodocumento public.citext,
    CONSTRAINT "largo_CodigoCliente_20" CHECK ((char_length((codigocliente)::text) <= 20)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT "largo_Fecha_10" CHECK ((char_length((fecha)::text) <= 10)),
    CONSTRAINT "largo_Hora_10" CHECK ((char_length((hora)::text) <= 10)),
    CONSTRAINT "largo_NombreCliente_100" CHECK ((char_length((nombrecliente)::text) <= 100)),
    CONSTRAINT largo_numerodocumento_50 CHECK ((char_length((numerodocumento)::text) <= 50))
);


--
-- Name: movimiento_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.movimiento ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.movimiento_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: movpuntos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.movpuntos (
    id integer NOT NULL,
    dni public.citext,
    fecha public.citext,
    hora public.citext,
    observaciones public.citext,
    movpuntos public.citext,
    tarjeta public.citext,
    CONSTRAINT "largo_DNI_20" CHECK ((char_length((dni)::text) <= 20)),
    CONSTRAINT "largo_Fecha_10" CHECK ((char_length((fecha)::text) <= 10)),
    CONSTRAINT "largo_Hora_10" CHECK ((char_length((hora)::text) <= 10)),
    CONSTRAINT "largo_Observaciones_100" CHECK ((char_length((observaciones)::text) <= 100)),
    CONSTRAINT "largo_Tarjeta_50" CHECK ((char_length((tarjeta)::text) <= 50)),
    CONSTRAINT largo_movpuntos_20 CHECK ((char_length((movpuntos)::text) <= 20))
);


--
-- Name: movpuntos_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.movpuntos ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.movpuntos_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: ofertas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.ofertas (
    norden public.citext NOT NULL,
    descripcion public.citext,
    familia public.citext,
    articulo public.citext,
    tipo public.citext,
    dtofamilia smallint DEFAULT 0,
    horainicio public.citext DEFAULT 'NO'::public.citext,
    horafin public.citext,
    dias public.citext DEFAULT 'LMXJVSD'::public.citext,
    dto double precision DEFAULT 0,
    diasfijos public.citext DEFAULT 'NO'::public.citext,
    sinlimitehora smallint DEFAULT 0,
    soloclientes smallint DEFAULT 0,
    artregalo public.citext DEFAULT '0'::public.citext,
    CONSTRAINT "largo_Articulo_20" CHECK ((char_length((articulo)::text) <= 20)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT "largo_DiasFijos_255" CHECK ((char_length((diasfijos)::text) <= 255)),
    CONSTRAINT "largo_Dias_7" CHECK ((char_length((dias)::text) <= 7)),
    CONSTRAINT "largo_Familia_4" CHECK ((char_length((familia)::text) <= 4)),
    CONSTRAINT "largo_HoraFin_5" CHECK ((char_length((horafin)::text) <= 5)),
    CONSTRAINT "largo_HoraInicio_5" CHECK ((char_length((horainicio)::text) <= 5)),
    CONSTRAINT "largo_Norden_10" CHECK ((char_length((norden)::text) <= 10)),
    CONSTRAINT "largo_Tipo_10" CHECK ((char_length((tipo)::text) <= 10)),
    CONSTRAINT largo_artregalo_20 CHECK ((char_length((artregalo)::text) <= 20))
);


--
-- Name: operacionespendientespago; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.operacionespendientespago (
    nlinea integer NOT NULL,
    dispositivo public.citext,
    operacion public.citext,
    referencia public.citext,
    mesa public.citext,
    importe bigint DEFAULT 0,
    momento public.citext,
    caja public.citext,
    motivo public.citext,
    operacionrespuesta public.citext,
    terminalrespuesta public.citext,
    importerespuesta bigint,
    resolucion public.citext DEFAULT ''::public.citext,
    resueltamomento public.citext,
    CONSTRAINT "largo_Caja_50" CHECK ((char_length((caja)::text) <= 50)),
    CONSTRAINT "largo_Dispositivo_10" CHECK ((char_length((dispositivo)::text) <= 10)),
    CONSTRAINT "largo_Mesa_50" CHECK ((char_length((mesa)::text) <= 50)),
    CONSTRAINT "largo_Momento_19" CHECK ((char_length((momento)::text) <= 19)),
    CONSTRAINT "largo_Motivo_255" CHECK ((char_length((motivo)::text) <= 255)),
    CONSTRAINT "largo_OperacionRespuesta_2" CHECK ((char_length((operacionrespuesta)::text) <= 2)),
    CONSTRAINT "largo_Operacion_2" CHECK ((char_length((operacion)::text) <= 2)),
    CONSTRAINT "largo_Referencia_100" CHECK ((char_length((referencia)::text) <= 100)),
    CONSTRAINT "largo_Resolucion_20" CHECK ((char_length((resolucion)::text) <= 20)),
    CONSTRAINT "largo_ResueltaMomento_19" CHECK ((char_length((resueltamomento)::text) <= 19)),
    CONSTRAINT "largo_TerminalRespuesta_20" CHECK ((char_length((terminalrespuesta)::text) <= 20))
);


--
-- Name: operacionespendientespago_nlinea_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.operacionespendientespago ALTER COLUMN nlinea ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.operacionespendientespago_nlinea_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: operadores; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.operadores (
    codigo public.citext NOT NULL,
    nombre public.citext,
    foto public.citext,
    activo smallint DEFAULT 1,
    reparto smallint DEFAULT 0,
    comision double precision DEFAULT 0,
    codigobarras public.citext,
    claveweb public.citext DEFAULT ''::public.citext,
    idgrupo public.citext,
    huella1 bytea,
    huella2 bytea,
    huella4 bytea,
    huella8 bytea,
    huella16 bytea,
    huella32 bytea,
    huella64 bytea,
    huella128 bytea,
    huella256 bytea,
    huella512 bytea,
    CONSTRAINT "largo_ClaveWeb_250" CHECK ((char_length((claveweb)::text) <= 250)),
    CONSTRAINT "largo_CodigoBarras_50" CHECK ((char_length((codigobarras)::text) <= 50)),
    CONSTRAINT "largo_Codigo_10" CHECK ((char_length((codigo)::text) <= 10)),
    CONSTRAINT "largo_Foto_255" CHECK ((char_length((foto)::text) <= 255)),
    CONSTRAINT "largo_IdGrupo_30" CHECK ((char_length((idgrupo)::text) <= 30)),
    CONSTRAINT "largo_Nombre_50" CHECK ((char_length((nombre)::text) <= 50))
);


--
-- Name: operadoresborrados; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.operadoresborrados (
    codigo public.citext NOT NULL,
    nombre public.citext,
    CONSTRAINT "largo_Codigo_10" CHECK ((char_length((codigo)::text) <= 10)),
    CONSTRAINT "largo_Nombre_50" CHECK ((char_length((nombre)::text) <= 50))
);


--
-- Name: ordenesimpresion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.ordenesimpresion (
    id integer NOT NULL,
    nmesa public.citext,
    impreso smallint DEFAULT 0,
    tipo integer DEFAULT 0,
    caja public.citext DEFAULT '0'::public.citext,
    CONSTRAINT largo_caja_10 CHECK ((char_length((caja)::text) <= 10)),
    CONSTRAINT largo_nmesa_50 CHECK ((char_length((nmesa)::text) <= 50))
);


--
-- Name: ordenesimpresion_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.ordenesimpresion ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.ordenesimpresion_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: organismocertificacion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.organismocertificacion (
    id integer NOT NULL,
    tipocertificado public.citext,
    territorio public.citext,
    activo smallint DEFAULT 0,
    urlfacturas public.citext,
    urlanulaciones public.citext,
    urlverificacion public.citext,
    CONSTRAINT "largo_Territorio_50" CHECK ((char_length((territorio)::text) <= 50)),
    CONSTRAINT "largo_TipoCertificado_50" CHECK ((char_length((tipocertificado)::text) <= 50))
);


--
-- Name: organismocertificacion_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.organismocertificacion ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.organismocertificacion_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: parametros; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.parametros (
    codigo public.citext NOT NULL,
    valor public.citext,
    descripcion public.citext,
    CONSTRAINT "largo_Codigo_50" CHECK ((char_length((codigo)::text) <= 50)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT "largo_Valor_255" CHECK ((char_length((valor)::text) <= 255))
);


--
-- Name: pedidoonline; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pedidoonline (
    id integer NOT NULL,
    idexterno public.citext,
    estado public.citext,
    tipo public.citext,
    nombremarket public.citext,
    fechapedido timestamp(0) without time zone,
    comentariocancelacion public.citext DEFAULT ''::public.citext,
    total double precision DEFAULT 0,
    fechacreacion timestamp(0) without time zone,
    comentario public.citext DEFAULT ''::public.citext,
    calle public.citext DEFAULT ''::public.citext,
    poblacion public.citext DEFAULT ''::public.citext,
    empresareparto public.citext DEFAULT ''::public.citext,
    telefono public.citext DEFAULT ''::public.citext,
    nombre public.citext DEFAULT ''::public.citext,
    apellidos public.citext DEFAULT ''::public.citext,
    formapago public.citext DEFAULT ''::public.citext,
    pagado smallint DEFAULT 0,
    codigomarket public.citext DEFAULT ''::public.citext,
    dni public.citext DEFAULT ''::public.citext,
    CONSTRAINT largo_apellidos_255 CHECK ((char_length((apellidos)::text) <= 255)),
    CONSTRAINT largo_codigomarket_100 CHECK ((char_length((codigomarket)::text) <= 100)),
    CONSTRAINT largo_dni_20 CHECK ((char_length((dni)::text) <= 20)),
    CONSTRAINT largo_empresareparto_100 CHECK ((char_length((empresareparto)::text) <= 100)),
    CONSTRAINT largo_estado_50 CHECK ((char_length((estado)::text) <= 50)),
    CONSTRAINT largo_formapago_100 CHECK ((char_length((formapago)::text) <= 100)),
    CONSTRAINT largo_idexterno_100 CHECK ((char_length((idexterno)::text) <= 100)),
    CONSTRAINT largo_nombre_255 CHECK ((char_length((nombre)::text) <= 255)),
    CONSTRAINT largo_nombremarket_100 CHECK ((char_length((nombremarket)::text) <= 100)),
    CONSTRAINT largo_telefono_20 CHECK ((char_length((telefono)::text) <= 20)),
    CONSTRAINT largo_tipo_50 CHECK ((char_length((tipo)::text) <= 50))
);


--
-- Name: pedidoonline_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.pedidoonline ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.pedidoonline_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: pedidos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pedidos (
    npedido public.citext NOT NULL,
    codproveedor public.citext,
    fecha date,
    CONSTRAINT "largo_CodProveedor_20" CHECK ((char_length((codproveedor)::text) <= 20)),
    CONSTRAINT largo_npedido_20 CHECK ((char_length((npedido)::text) <= 20))
);


--
-- Name: pincode; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pincode (
    id integer NOT NULL,
    codigo public.citext,
    horaingreso time(0) without time zone,
    diaingreso date,
    CONSTRAINT "largo_Codigo_50" CHECK ((char_length((codigo)::text) <= 50))
);


--
-- Name: pincode_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.pincode ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.pincode_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: presupuesto; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.presupuesto (
    npre integer NOT NULL,
    nombrecliente public.citext DEFAULT ''::public.citext,
    dnicliente public.citext DEFAULT '0'::public.citext,
    telefono public.citext DEFAULT ''::public.citext,
    fecha date,
    hora public.citext DEFAULT ''::public.citext,
    fechahora timestamp(0) without time zone,
    operador public.citext DEFAULT ''::public.citext,
    observaciones public.citext,
    base double precision DEFAULT 0,
    iva double precision DEFAULT 0,
    total double precision DEFAULT 0,
    ivaincluido smallint DEFAULT 1,
    cerrado smallint DEFAULT 0,
    impreso smallint DEFAULT 0,
    docasociado public.citext DEFAULT '0'::public.citext,
    serepite public.citext DEFAULT '0#0#0#0#0#0#0'::public.citext,
    preparadofacturar integer DEFAULT 0,
    revision integer DEFAULT 0,
    CONSTRAINT "largo_DniCliente_20" CHECK ((char_length((dnicliente)::text) <= 20)),
    CONSTRAINT "largo_DocAsociado_50" CHECK ((char_length((docasociado)::text) <= 50)),
    CONSTRAINT "largo_Hora_5" CHECK ((char_length((hora)::text) <= 5)),
    CONSTRAINT "largo_NombreCliente_100" CHECK ((char_length((nombrecliente)::text) <= 100)),
    CONSTRAINT "largo_Operador_50" CHECK ((char_length((operador)::text) <= 50)),
    CONSTRAINT "largo_SeRepite_20" CHECK ((char_length((serepite)::text) <= 20)),
    CONSTRAINT "largo_Telefono_50" CHECK ((char_length((telefono)::text) <= 50))
);


--
-- Name: previsiondepagos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.previsiondepagos (
    id integer NOT NULL,
    codigoproveedor public.citext,
    esingreso integer DEFAULT 0,
    facturado integer DEFAULT 0,
    fecha timestamp(0) without time zone,
    importe double precision DEFAULT 0,
    importetotalfactura double precision DEFAULT 0,
    nalbaran public.citext,
    observaciones public.citext,
    proveedor public.citext,
    formaspago public.citext DEFAULT ''::public.citext,
    idcobroprevision public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_CodigoProveedor_20" CHECK ((char_length((codigoproveedor)::text) <= 20)),
    CONSTRAINT "largo_FormasPago_3" CHECK ((char_length((formaspago)::text) <= 3)),
    CONSTRAINT "largo_IdCobroPrevision_20" CHECK ((char_length((idcobroprevision)::text) <= 20)),
    CONSTRAINT "largo_NAlbaran_50" CHECK ((char_length((nalbaran)::text) <= 50)),
    CONSTRAINT "largo_Observaciones_255" CHECK ((char_length((observaciones)::text) <= 255)),
    CONSTRAINT "largo_Proveedor_100" CHECK ((char_length((proveedor)::text) <= 100))
);


--
-- Name: previsiondepagos_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.previsiondepagos ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.previsiondepagos_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: productosrapidos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.productosrapidos (
    id integer NOT NULL,
    codigo public.citext NOT NULL,
    mostrarcontarifa public.citext DEFAULT 'T'::public.citext,
    mostrarlugar public.citext DEFAULT 'T'::public.citext,
    CONSTRAINT "largo_Codigo_20" CHECK ((char_length((codigo)::text) <= 20)),
    CONSTRAINT "largo_MostrarConTarifa_10" CHECK ((char_length((mostrarcontarifa)::text) <= 10)),
    CONSTRAINT "largo_MostrarLugar_10" CHECK ((char_length((mostrarlugar)::text) <= 10))
);


--
-- Name: productosrapidos_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.productosrapidos ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.productosrapidos_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: proveedores; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.proveedores (
    cif public.citext NOT NULL,
    nombre public.citext,
    razonsocial public.citext,
    CONSTRAINT "largo_CIF_20" CHECK ((char_length((cif)::text) <= 20)),
    CONSTRAINT "largo_Nombre_100" CHECK ((char_length((nombre)::text) <= 100)),
    CONSTRAINT "largo_RazonSocial_100" CHECK ((char_length((razonsocial)::text) <= 100))
);


--
-- Name: publicidad; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.publicidad (
    id integer NOT NULL,
    texto public.citext,
    CONSTRAINT "largo_Texto_100" CHECK ((char_length((texto)::text) <= 100))
);


--
-- Name: publicidad_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.publicidad ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.publicidad_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: rapidoshorario; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.rapidoshorario (
    codigo public.citext NOT NULL,
    horaini time(0) without time zone,
    horafin time(0) without time zone,
    CONSTRAINT "largo_Codigo_10" CHECK ((char_length((codigo)::text) <= 10))
);


--
-- Name: reservas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.reservas (
    id integer NOT NULL,
    fecha date,
    hora time(0) without time zone,
    nombre public.citext DEFAULT ''::public.citext,
    mesa public.citext DEFAULT ''::public.citext,
    pax integer DEFAULT 0,
    avisado smallint DEFAULT 0,
    status integer DEFAULT 0,
    nreserva integer DEFAULT 0,
    duracionmin integer DEFAULT 0,
    duracion time(0) without time zone,
    fechacontinuacion timestamp(0) without time zone,
    lugar public.citext DEFAULT ''::public.citext,
    reserva_cover public.citext DEFAULT '0'::public.citext,
    observaciones_local public.citext DEFAULT ''::public.citext,
    dnicliente public.citext DEFAULT '-1'::public.citext,
    telefono public.citext DEFAULT ' '::public.citext,
    observaciones public.citext DEFAULT ' '::public.citext,
    codigoarticulo public.citext DEFAULT ''::public.citext,
    descripcionarticulo public.citext DEFAULT ''::public.citext,
    prepago integer DEFAULT 0,
    presupuesto integer DEFAULT 0,
    statuspalvo integer DEFAULT 0,
    otrasobservaciones public.citext DEFAULT ''::public.citext,
    fechahorareserva date,
    numerodocumento public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_CodigoArticulo_50" CHECK ((char_length((codigoarticulo)::text) <= 50)),
    CONSTRAINT "largo_DescripcionArticulo_200" CHECK ((char_length((descripcionarticulo)::text) <= 200)),
    CONSTRAINT "largo_DniCliente_20" CHECK ((char_length((dnicliente)::text) <= 20)),
    CONSTRAINT "largo_Observaciones_255" CHECK ((char_length((observaciones)::text) <= 255)),
    CONSTRAINT "largo_OtrasObservaciones_255" CHECK ((char_length((otrasobservaciones)::text) <= 255)),
    CONSTRAINT "largo_Telefono_50" CHECK ((char_length((telefono)::text) <= 50)),
    CONSTRAINT largo_lugar_10 CHECK ((char_length((lugar)::text) <= 10)),
    CONSTRAINT largo_mesa_50 CHECK ((char_length((mesa)::text) <= 50)),
    CONSTRAINT largo_nombre_50 CHECK ((char_length((nombre)::text) <= 50)),
    CONSTRAINT largo_numerodocumento_50 CHECK ((char_length((numerodocumento)::text) <= 50)),
    CONSTRAINT largo_observaciones_local_255 CHECK ((char_length((observaciones_local)::text) <= 255)),
    CONSTRAINT largo_reserva_cover_50 CHECK ((char_length((reserva_cover)::text) <= 50))
);


--
-- Name: reservas_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.reservas ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.reservas_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: reservasanulacion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.reservasanulacion (
    documento public.citext NOT NULL,
    caja public.citext,
    reserva public.citext,
    fechahora timestamp(0) without time zone,
    CONSTRAINT "largo_Caja_3" CHECK ((char_length((caja)::text) <= 3)),
    CONSTRAINT "largo_Documento_20" CHECK ((char_length((documento)::text) <= 20)),
    CONSTRAINT "largo_Reserva_40" CHECK ((char_length((reserva)::text) <= 40))
);


--
-- Name: tablahorarios; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tablahorarios (
    id integer NOT NULL,
    codigo integer DEFAULT 0,
    dia integer DEFAULT 0,
    horaini time(0) without time zone,
    horafin time(0) without time zone,
    tarifa integer DEFAULT 1
);


--
-- Name: tablahorarios_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.tablahorarios ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.tablahorarios_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: tarjeta_ventas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tarjeta_ventas (
    nlinea integer NOT NULL,
    doc public.citext,
    fecha public.citext,
    hora public.citext,
    tipo public.citext,
    nombrecomercio public.citext,
    poblacioncomercio public.citext,
    firma integer,
    fuc public.citext,
    arc public.citext,
    hcp public.citext,
    idaplicacion public.citext,
    nombreaplicacion public.citext,
    nautorizacion public.citext,
    noperacionpaytef public.citext,
    importe double precision,
    ntarjeta public.citext,
    tipotarjeta public.citext,
    numerocopias integer DEFAULT 0,
    masdatos public.citext,
    masdatos2 public.citext,
    masdatos3 public.citext,
    dcc public.citext,
    dcc2 public.citext,
    CONSTRAINT "largo_ARC_100" CHECK ((char_length((arc)::text) <= 100)),
    CONSTRAINT "largo_DCC2_255" CHECK ((char_length((dcc2)::text) <= 255)),
    CONSTRAINT "largo_DCC_255" CHECK ((char_length((dcc)::text) <= 255)),
    CONSTRAINT "largo_FUC_100" CHECK ((char_length((fuc)::text) <= 100)),
    CONSTRAINT "largo_Fecha_10" CHECK ((char_length((fecha)::text) <= 10)),
    CONSTRAINT "largo_HCP_100" CHECK ((char_length((hcp)::text) <= 100)),
    CONSTRAINT "largo_Hora_10" CHECK ((char_length((hora)::text) <= 10)),
    CONSTRAINT "largo_IdAplicacion_100" CHECK ((char_length((idaplicacion)::text) <= 100)),
    CONSTRAINT "largo_MasDatos2_255" CHECK ((char_length((masdatos2)::text) <= 255)),
    CONSTRAINT "largo_MasDatos3_255" CHECK ((char_length((masdatos3)::text) <= 255)),
    CONSTRAINT "largo_MasDatos_255" CHECK ((char_length((masdatos)::text) <= 255)),
    CONSTRAINT "largo_NTarjeta_100" CHECK ((char_length((ntarjeta)::text) <= 100)),
    CONSTRAINT "largo_Nautorizacion_100" CHECK ((char_length((nautorizacion)::text) <= 100)),
    CONSTRAINT "largo_NombreAplicacion_100" CHECK ((char_length((nombreaplicacion)::text) <= 100)),
    CONSTRAINT "largo_NombreComercio_100" CHECK ((char_length((nombrecomercio)::text) <= 100)),
    CONSTRAINT "largo_NoperacionPAYTEF_100" CHECK ((char_length((noperacionpaytef)::text) <= 100)),
    CONSTRAINT "largo_PoblacionComercio_100" CHECK ((char_length((poblacioncomercio)::text) <= 100)),
    CONSTRAINT "largo_TipoTarjeta_100" CHECK ((char_length((tipotarjeta)::text) <= 100)),
    CONSTRAINT "largo_Tipo_50" CHECK ((char_length((tipo)::text) <= 50)),
    CONSTRAINT largo_doc_50 CHECK ((char_length((doc)::text) <= 50))
);


--
-- Name: tarjeta_ventas_nlinea_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.tarjeta_ventas ALTER COLUMN nlinea ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.tarjeta_ventas_nlinea_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: tiposarticulos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tiposarticulos (
    tipoarticulo public.citext NOT NULL,
    descripcion public.citext,
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50)),
    CONSTRAINT "largo_TipoArticulo_1" CHECK ((char_length((tipoarticulo)::text) <= 1))
);


--
-- Name: tiposiva; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tiposiva (
    codigoiva double precision NOT NULL,
    descripcion public.citext,
    codigorecargo double precision DEFAULT 0,
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50))
);


--
-- Name: tiposmovcaja; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tiposmovcaja (
    codigo public.citext NOT NULL,
    descripcion public.citext,
    CONSTRAINT "largo_Codigo_20" CHECK ((char_length((codigo)::text) <= 20)),
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100))
);


--
-- Name: tiposplatos; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tiposplatos (
    codigo public.citext NOT NULL,
    descripcion public.citext,
    color public.citext DEFAULT '16777215'::public.citext,
    CONSTRAINT "largo_Codigo_2" CHECK ((char_length((codigo)::text) <= 2)),
    CONSTRAINT "largo_Color_20" CHECK ((char_length((color)::text) <= 20)),
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50))
);


--
-- Name: ultimacompraproveedor; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.ultimacompraproveedor (
    id integer NOT NULL,
    cif public.citext,
    linea integer,
    codigoproducto public.citext,
    cantidadentrada double precision DEFAULT 0,
    cantidadproporcional double precision DEFAULT 1,
    cantidadentradatotal double precision DEFAULT 0,
    precioentrada bigint DEFAULT 0,
    descuentolinea double precision DEFAULT 0,
    factorconvesion public.citext DEFAULT '0'::public.citext,
    ivaaplicado double precision DEFAULT 0,
    bruto bigint DEFAULT 0,
    ivatotal bigint DEFAULT 0,
    CONSTRAINT "largo_CIF_20" CHECK ((char_length((cif)::text) <= 20)),
    CONSTRAINT "largo_CodigoProducto_40" CHECK ((char_length((codigoproducto)::text) <= 40)),
    CONSTRAINT "largo_FactorConvesion_20" CHECK ((char_length((factorconvesion)::text) <= 20))
);


--
-- Name: ultimacompraproveedor_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.ultimacompraproveedor ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.ultimacompraproveedor_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: usuarios; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.usuarios (
    descripcion public.citext,
    grupo public.citext,
    CONSTRAINT "largo_Descripcion_100" CHECK ((char_length((descripcion)::text) <= 100)),
    CONSTRAINT "largo_Grupo_30" CHECK ((char_length((grupo)::text) <= 30))
);


--
-- Name: ventas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.ventas (
    anio public.citext,
    base double precision DEFAULT 0,
    caja public.citext,
    cliente public.citext DEFAULT '0'::public.citext,
    codimpresion public.citext DEFAULT '0'::public.citext,
    descuento double precision DEFAULT 0,
    devido double precision DEFAULT 0,
    diainicio date,
    documento public.citext NOT NULL,
    documentoanula public.citext DEFAULT '0'::public.citext,
    fecha date,
    formapago public.citext,
    formapago1 public.citext,
    formapago2 public.citext,
    hora time(0) without time zone,
    horainicio time(0) without time zone,
    importe double precision DEFAULT 0,
    importe1 double precision DEFAULT 0,
    importe2 double precision DEFAULT 0,
    importedescuento double precision DEFAULT 0,
    iva double precision DEFAULT 0,
    marcado smallint DEFAULT 0,
    mesa public.citext,
    ncomensales integer DEFAULT 0,
    numero public.citext,
    numimpresion public.citext DEFAULT '0'::public.citext,
    operador public.citext,
    procesado smallint DEFAULT 0,
    serie public.citext,
    tipo public.citext,
    z integer DEFAULT 0,
    estoyanulado smallint DEFAULT 0,
    rectificacion public.citext DEFAULT ''::public.citext,
    huella public.citext DEFAULT ''::public.citext,
    url public.citext DEFAULT ''::public.citext,
    docprevio public.citext DEFAULT ''::public.citext,
    receverqr public.citext DEFAULT ''::public.citext,
    receverqrcliente public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_Anio_4" CHECK ((char_length((anio)::text) <= 4)),
    CONSTRAINT "largo_Caja_3" CHECK ((char_length((caja)::text) <= 3)),
    CONSTRAINT "largo_Cliente_20" CHECK ((char_length((cliente)::text) <= 20)),
    CONSTRAINT "largo_CodImpresion_50" CHECK ((char_length((codimpresion)::text) <= 50)),
    CONSTRAINT "largo_DocPrevio_20" CHECK ((char_length((docprevio)::text) <= 20)),
    CONSTRAINT "largo_DocumentoAnula_20" CHECK ((char_length((documentoanula)::text) <= 20)),
    CONSTRAINT "largo_Documento_20" CHECK ((char_length((documento)::text) <= 20)),
    CONSTRAINT "largo_FormaPago1_3" CHECK ((char_length((formapago1)::text) <= 3)),
    CONSTRAINT "largo_FormaPago2_3" CHECK ((char_length((formapago2)::text) <= 3)),
    CONSTRAINT "largo_FormaPago_3" CHECK ((char_length((formapago)::text) <= 3)),
    CONSTRAINT "largo_Mesa_50" CHECK ((char_length((mesa)::text) <= 50)),
    CONSTRAINT "largo_NumImpresion_10" CHECK ((char_length((numimpresion)::text) <= 10)),
    CONSTRAINT "largo_Numero_13" CHECK ((char_length((numero)::text) <= 13)),
    CONSTRAINT "largo_Operador_10" CHECK ((char_length((operador)::text) <= 10)),
    CONSTRAINT "largo_ReceverQrCliente_50" CHECK ((char_length((receverqrcliente)::text) <= 50)),
    CONSTRAINT "largo_ReceverQr_50" CHECK ((char_length((receverqr)::text) <= 50)),
    CONSTRAINT "largo_Rectificacion_1" CHECK ((char_length((rectificacion)::text) <= 1)),
    CONSTRAINT "largo_Serie_3" CHECK ((char_length((serie)::text) <= 3)),
    CONSTRAINT "largo_Tipo_1" CHECK ((char_length((tipo)::text) <= 1))
);


--
-- Name: ventassinzeta; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.ventassinzeta (
    anio public.citext,
    base double precision DEFAULT 0,
    cliente public.citext DEFAULT '0'::public.citext,
    documento public.citext NOT NULL,
    fecha date,
    formapago public.citext,
    hora time(0) without time zone,
    importe double precision DEFAULT 0,
    iva double precision DEFAULT 0,
    mesa public.citext,
    ncomensales integer DEFAULT 0,
    numero public.citext,
    operador public.citext,
    serie public.citext,
    tipo public.citext,
    z integer DEFAULT 0,
    caja public.citext,
    codimpresion public.citext DEFAULT '0'::public.citext,
    numimpresion public.citext DEFAULT '0'::public.citext,
    descuento double precision DEFAULT 0,
    importedescuento double precision DEFAULT 0,
    documentoanula public.citext DEFAULT '0'::public.citext,
    formapago1 public.citext,
    formapago2 public.citext,
    importe1 double precision DEFAULT 0,
    importe2 double precision DEFAULT 0,
    horainicio time(0) without time zone,
    diainicio date,
    devido double precision DEFAULT 0,
    estoyanulado smallint DEFAULT 0,
    marcado smallint DEFAULT 0,
    procesado smallint DEFAULT 0,
    rectificacion public.citext DEFAULT ''::public.citext,
    huella public.citext DEFAULT ''::public.citext,
    url public.citext DEFAULT ''::public.citext,
    docprevio public.citext DEFAULT ''::public.citext,
    receverqr public.citext DEFAULT ''::public.citext,
    receverqrcliente public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_Anio_4" CHECK ((char_length((anio)::text) <= 4)),
    CONSTRAINT "largo_Caja_3" CHECK ((char_length((caja)::text) <= 3)),
    CONSTRAINT "largo_Cliente_20" CHECK ((char_length((cliente)::text) <= 20)),
    CONSTRAINT "largo_CodImpresion_50" CHECK ((char_length((codimpresion)::text) <= 50)),
    CONSTRAINT "largo_DocPrevio_20" CHECK ((char_length((docprevio)::text) <= 20)),
    CONSTRAINT "largo_DocumentoAnula_20" CHECK ((char_length((documentoanula)::text) <= 20)),
    CONSTRAINT "largo_Documento_20" CHECK ((char_length((documento)::text) <= 20)),
    CONSTRAINT "largo_FormaPago1_3" CHECK ((char_length((formapago1)::text) <= 3)),
    CONSTRAINT "largo_FormaPago2_3" CHECK ((char_length((formapago2)::text) <= 3)),
    CONSTRAINT "largo_FormaPago_3" CHECK ((char_length((formapago)::text) <= 3)),
    CONSTRAINT "largo_Mesa_50" CHECK ((char_length((mesa)::text) <= 50)),
    CONSTRAINT "largo_NumImpresion_10" CHECK ((char_length((numimpresion)::text) <= 10)),
    CONSTRAINT "largo_Numero_13" CHECK ((char_length((numero)::text) <= 13)),
    CONSTRAINT "largo_Operador_10" CHECK ((char_length((operador)::text) <= 10)),
    CONSTRAINT "largo_ReceverQrCliente_50" CHECK ((char_length((receverqrcliente)::text) <= 50)),
    CONSTRAINT "largo_ReceverQr_50" CHECK ((char_length((receverqr)::text) <= 50)),
    CONSTRAINT "largo_Rectificacion_1" CHECK ((char_length((rectificacion)::text) <= 1)),
    CONSTRAINT "largo_Serie_3" CHECK ((char_length((serie)::text) <= 3)),
    CONSTRAINT "largo_Tipo_1" CHECK ((char_length((tipo)::text) <= 1))
);


--
-- Name: zapper; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.zapper (
    miid integer NOT NULL,
    z integer DEFAULT 0,
    caja public.citext DEFAULT ''::public.citext,
    tratado integer DEFAULT 0,
    id public.citext DEFAULT ''::public.citext,
    currenctiso public.citext DEFAULT ''::public.citext,
    customerfullname public.citext DEFAULT ''::public.citext,
    invoicedamount double precision DEFAULT 0,
    merchantorderid public.citext DEFAULT ''::public.citext,
    merchantsiteid public.citext DEFAULT ''::public.citext,
    paidamount double precision DEFAULT 0,
    paymentdate public.citext DEFAULT ''::public.citext,
    paymentstatus public.citext DEFAULT ''::public.citext,
    posreference public.citext DEFAULT ''::public.citext,
    receiptstatus public.citext DEFAULT ''::public.citext,
    tablename public.citext DEFAULT ''::public.citext,
    tipamount double precision DEFAULT 0,
    totalgenericvoucheramount double precision DEFAULT 0,
    totalmerchantvoucheramount double precision DEFAULT 0,
    totalvoucheramount double precision DEFAULT 0,
    waitername public.citext DEFAULT ''::public.citext,
    zapperdiscountamount double precision DEFAULT 0,
    zapperid public.citext DEFAULT ''::public.citext,
    zappermerchantid public.citext DEFAULT ''::public.citext,
    sinuso1 public.citext DEFAULT ''::public.citext,
    sinuso2 public.citext DEFAULT ''::public.citext,
    CONSTRAINT "largo_Caja_2" CHECK ((char_length((caja)::text) <= 2)),
    CONSTRAINT "largo_CurrenctIso_50" CHECK ((char_length((currenctiso)::text) <= 50)),
    CONSTRAINT "largo_CustomerFullName_200" CHECK ((char_length((customerfullname)::text) <= 200)),
    CONSTRAINT "largo_Id_50" CHECK ((char_length((id)::text) <= 50)),
    CONSTRAINT "largo_MerchantOrderId_20" CHECK ((char_length((merchantorderid)::text) <= 20)),
    CONSTRAINT "largo_MerchantSiteId_20" CHECK ((char_length((merchantsiteid)::text) <= 20)),
    CONSTRAINT "largo_PaymentDate_30" CHECK ((char_length((paymentdate)::text) <= 30)),
    CONSTRAINT "largo_PaymentStatus_5" CHECK ((char_length((paymentstatus)::text) <= 5)),
    CONSTRAINT "largo_PosReference_100" CHECK ((char_length((posreference)::text) <= 100)),
    CONSTRAINT "largo_ReceiptStatus_100" CHECK ((char_length((receiptstatus)::text) <= 100)),
    CONSTRAINT "largo_SinUso1_50" CHECK ((char_length((sinuso1)::text) <= 50)),
    CONSTRAINT "largo_SinUso2_50" CHECK ((char_length((sinuso2)::text) <= 50)),
    CONSTRAINT "largo_TableName_50" CHECK ((char_length((tablename)::text) <= 50)),
    CONSTRAINT "largo_WaiterName_100" CHECK ((char_length((waitername)::text) <= 100)),
    CONSTRAINT "largo_ZapperId_100" CHECK ((char_length((zapperid)::text) <= 100)),
    CONSTRAINT "largo_ZapperMerchantId_50" CHECK ((char_length((zappermerchantid)::text) <= 50))
);


--
-- Name: zapper_miid_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.zapper ALTER COLUMN miid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.zapper_miid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: zetas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.zetas (
    fechaz date,
    horaz time(0) without time zone,
    ncaja public.citext,
    primeralbaran public.citext DEFAULT '0'::public.citext,
    primerfactura public.citext DEFAULT '0'::public.citext,
    primerticket public.citext DEFAULT '0'::public.citext,
    totalretirado double precision DEFAULT 0,
    totalventas double precision DEFAULT 0,
    ultimafactura public.citext DEFAULT '0'::public.citext,
    ultimoalbaran public.citext DEFAULT '0'::public.citext,
    ultimoticket public.citext DEFAULT '0'::public.citext,
    z integer,
    zetaciegacontado double precision DEFAULT 0,
    zetaciegaretirado double precision DEFAULT 0,
    totalventascontado double precision DEFAULT 0,
    totalentradas double precision DEFAULT 0,
    totalsalidas double precision DEFAULT 0,
    iniciosesion timestamp(0) without time zone,
    aperturascajon integer DEFAULT 0,
    sincronizado smallint DEFAULT 0,
    CONSTRAINT "largo_PrimerAlbaran_20" CHECK ((char_length((primeralbaran)::text) <= 20)),
    CONSTRAINT "largo_PrimerFactura_20" CHECK ((char_length((primerfactura)::text) <= 20)),
    CONSTRAINT "largo_PrimerTicket_20" CHECK ((char_length((primerticket)::text) <= 20)),
    CONSTRAINT "largo_UltimaFactura_20" CHECK ((char_length((ultimafactura)::text) <= 20)),
    CONSTRAINT "largo_UltimoAlbaran_20" CHECK ((char_length((ultimoalbaran)::text) <= 20)),
    CONSTRAINT "largo_UltimoTicket_20" CHECK ((char_length((ultimoticket)::text) <= 20)),
    CONSTRAINT "largo_nCaja_3" CHECK ((char_length((ncaja)::text) <= 3))
);


--
-- Name: zonas; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.zonas (
    codigozona public.citext NOT NULL,
    descripcion public.citext,
    color public.citext DEFAULT '0'::public.citext,
    foto public.citext DEFAULT 'SINFOTO'::public.citext,
    CONSTRAINT "largo_CodigoZona_10" CHECK ((char_length((codigozona)::text) <= 10)),
    CONSTRAINT "largo_Color_20" CHECK ((char_length((color)::text) <= 20)),
    CONSTRAINT "largo_Descripcion_50" CHECK ((char_length((descripcion)::text) <= 50)),
    CONSTRAINT "largo_Foto_255" CHECK ((char_length((foto)::text) <= 255))
);


--
-- Data for Name: activocertificado; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: almacenes; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.almacenes VALUES ('CENTRAL', 'Almacén central');


--
-- Data for Name: almacenproductos; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.almacenproductos VALUES ('', '0101', -2, NULL, 0);
INSERT INTO public.almacenproductos VALUES ('', '0301', 0, NULL, 0);
INSERT INTO public.almacenproductos VALUES ('', '0303', -1, NULL, 0);
INSERT INTO public.almacenproductos VALUES ('', '0104', -2, NULL, 0);
INSERT INTO public.almacenproductos VALUES ('', '0302', -2, NULL, 0);
INSERT INTO public.almacenproductos VALUES ('', '0201', -2, NULL, 0);
INSERT INTO public.almacenproductos VALUES ('', '0203', -1, NULL, 0);


--
-- Data for Name: anulaciones; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.anulaciones VALUES ('', 1, 'Abono parcial del TA0000000000001 x el TA0000000000005', '2026-12-29', '15:00:00', 1, 1, '000', '*** ANULA LINEA DOC', -2.5, 1, '00', '1');


--
-- Data for Name: aparcados; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.aparcados VALUES (1, '1', '2', '0', '0101', 'Caña', 2, 1.8, 3.6, 10, '01', '0', 'N', '1', 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '0', '2026-12-30', '20:30:00', '', '', 0, 0);
INSERT INTO public.aparcados VALUES (1, '1', '2', '0', '0104', 'Copa de vino tinto', 1, 2.5, 2.5, 10, '01', '0', 'N', '1', 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '0', '2026-12-30', '20:30:00', '', '', 0, 0);


--
-- Data for Name: aparcadospedidos; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: aperturacajon; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: articuloidioma; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: articulos_codigos; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.articulos_codigos VALUES ('8410000001078', '0107', 1);


--
-- Data for Name: articulosproveedor; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: autolotes; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: avisococina; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.avisococina VALUES (1, 3, 12, 'TORTILLA', 1, '1', 'COCINA', 'ANA', '2026-12-31 20:40:00', '', '', '', '', '', 'N', 'COCINA', 'Mesa 12', 'Salon', 0, 0, 0, 4, 0, '2026-12-31 20:40:00', 2, 0, '', '0102', 0);


--
-- Data for Name: avisoweb; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: bonos; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: bote; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: cajas; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.cajas VALUES ('1', 'TPV1');


--
-- Data for Name: calificadores; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.calificadores VALUES ('1', 'Poco hecho', 1, 0, 0, '####');
INSERT INTO public.calificadores VALUES ('2', 'Al punto', 1, 0, 0, '####');
INSERT INTO public.calificadores VALUES ('3', 'Muy hecho', 1, 0, 0, '####');
INSERT INTO public.calificadores VALUES ('4', 'Sin sal', 1, 0, 0, '####');
INSERT INTO public.calificadores VALUES ('5', 'Sin cebolla', 1, 0, 0, '####');
INSERT INTO public.calificadores VALUES ('50', 'Con hielo', 2, 0, 0, '####');
INSERT INTO public.calificadores VALUES ('51', 'Sin hielo', 2, 0, 0, '####');
INSERT INTO public.calificadores VALUES ('100', 'Para llevar', 3, 0, 0, '####');


--
-- Data for Name: calificadoresidioma; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: calificadorgrupo; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.calificadorgrupo VALUES (1, 'Cocina', 0, 1, 0);
INSERT INTO public.calificadorgrupo VALUES (2, 'Bebidas', 0, 2, 0);
INSERT INTO public.calificadorgrupo VALUES (3, 'Otros', 0, 3, 0);


--
-- Data for Name: carta; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: cartafamiliacarta; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: categoriatiendaonlineidioma; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: claves; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.claves VALUES ('BACKOFFICE', '1234', 'Acceso backoffice');
INSERT INTO public.claves VALUES ('SALIR_WIN2', '1234', 'Salir a windows');
INSERT INTO public.claves VALUES ('CONS_VENTA', '1234', 'Acceso al cosumo de ventas');
INSERT INTO public.claves VALUES ('DESCUENTO', '1234', 'Descuentos');
INSERT INTO public.claves VALUES ('C_ANULA', '1234', 'Anular documentos');
INSERT INTO public.claves VALUES ('C_B_LINEA', '1234', 'Borrar lineas');
INSERT INTO public.claves VALUES ('SESION', '1234', 'Abrir sesion');
INSERT INTO public.claves VALUES ('ENTRADA_$', '1234', 'Entrada mov caja');
INSERT INTO public.claves VALUES ('SALIDA_$', '1234', 'Clave salida dinero');
INSERT INTO public.claves VALUES ('TRAER_DTS', '1234', 'TRAER DATOS');
INSERT INTO public.claves VALUES ('VER_LUGAR', '1234', 'Ver lugares servicio');
INSERT INTO public.claves VALUES ('CLAVE_OFF', '1234', 'Desactivar identificacion');
INSERT INTO public.claves VALUES ('CAJON_OFF', '1234', 'APAGAR CAJON AUTO');
INSERT INTO public.claves VALUES ('VER_DOC', '1234', 'Ver doc. del dia');
INSERT INTO public.claves VALUES ('TRAS_MESA', '1234', 'Traspaso mesa');
INSERT INTO public.claves VALUES ('PAGOS_CLI', '1234', 'acceso a pagos clientes');
INSERT INTO public.claves VALUES ('ALMACEN', '1234', 'acceso a entrada mercancia');
INSERT INTO public.claves VALUES ('VER_MOVIMI', '1234', 'Ver movimientos de caja');
INSERT INTO public.claves VALUES ('B_LINEA_I', '1234', 'Borrar linea impresa');
INSERT INTO public.claves VALUES ('B_LINEA_C', '1234', 'Borrar linea impresa Remotas');
INSERT INTO public.claves VALUES ('C_MINIMIZA', '1234', 'Minimiza aplicacion');
INSERT INTO public.claves VALUES ('C_CAJON', '1234', 'Cajon Nivel 1');
INSERT INTO public.claves VALUES ('C_CAJON_2', '1234', 'Cajon Nivel 2');
INSERT INTO public.claves VALUES ('C_CAJON_3', '1234', 'Cajon Nivel 3');
INSERT INTO public.claves VALUES ('C_CAJON_M', '1234', 'Cajon Nivel manual');
INSERT INTO public.claves VALUES ('C_IMP_PRFL', '1234', 'Cambiar perfiles impresoras');
INSERT INTO public.claves VALUES ('C_M_CANT', '1234', 'Modificar cantidad');
INSERT INTO public.claves VALUES ('NUEVO_PVP', '1234', 'Modificar precio');
INSERT INTO public.claves VALUES ('C_INVITA', '1234', 'Invitar lineas');
INSERT INTO public.claves VALUES ('C_REPITE', '1234', 'Repetir documentos');
INSERT INTO public.claves VALUES ('C_TARIFA', '1234', 'Cambiar tarifa');
INSERT INTO public.claves VALUES ('X', '1234', 'Saldo parcial');
INSERT INTO public.claves VALUES ('Z', '1234', 'Cierre del dia');
INSERT INTO public.claves VALUES ('ZCIEGA', '4321', 'Cierre ciego');


--
-- Data for Name: clientes; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.clientes VALUES ('1001', '5001', 'Bar Cliente Habitual', '12345678Z', 'Calle Mayor 1', 'Bilbao', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, '00000000', '1', '', 0, NULL, 5, NULL, NULL, 0, 0, 'NO', NULL, 0);
INSERT INTO public.clientes VALUES ('1002', '5002', 'Eventos Norte S.L.', 'B95000000', 'Gran Vía 20', 'Bilbao', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, '00000000', '1', '', 0, NULL, 0, NULL, NULL, 0, 0, 'NO', NULL, 0);


--
-- Data for Name: cobros; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: codigopostal; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: codigopostalventas; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: consolidacionoffline; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: contadordocumentos; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.contadordocumentos VALUES ('FA', 0);
INSERT INTO public.contadordocumentos VALUES ('AA', 0);
INSERT INTO public.contadordocumentos VALUES ('X1', 0);
INSERT INTO public.contadordocumentos VALUES ('BL', 0);
INSERT INTO public.contadordocumentos VALUES ('PD', 0);
INSERT INTO public.contadordocumentos VALUES ('PRE', 1);
INSERT INTO public.contadordocumentos VALUES ('Z1', 1);
INSERT INTO public.contadordocumentos VALUES ('TA', 8);


--
-- Data for Name: controlpresencia; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.controlpresencia VALUES (1, NULL, '1', 'ANA', '1', '1', '01/01/2025', '08:00:00', 'HORARIO NORMAL', 1, '');
INSERT INTO public.controlpresencia VALUES (2, NULL, '2', 'LUIS', '1', '1', '01/01/2025', '08:00:00', 'HORARIO NORMAL', 1, '');
INSERT INTO public.controlpresencia VALUES (3, NULL, '3', 'MARTA', '1', '1', '01/01/2025', '08:00:00', 'HORARIO NORMAL', 1, '');


--
-- Data for Name: controlticketscajon; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: controlticketscajoncobrosmanuales; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: copiasseguridad; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: correccionesdocumento; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: cuadrescaja; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.cuadrescaja VALUES (1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, '1', 10.2, 10.2, 1, '2026-12-29', '23:40:00');


--
-- Data for Name: datosvarios; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: defadornos; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: defmesas; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.defmesas VALUES ('2', 'SAL', 2, 'Mesa 2', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 3150, 1500, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 8, 2, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('3', 'SAL', 3, 'Mesa 3', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 5850, 1500, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 8, 2, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('4', 'SAL', 4, 'Mesa 4', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 8550, 1500, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 8, 2, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('5', 'SAL', 5, 'Mesa 5', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 11250, 1500, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 8, 2, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('10', 'SAL', 10, 'Mesa 10', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 11250, 6000, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 8, 2, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('11', 'TER', 1, 'Terraza 1', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 450, 1500, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 4, 1, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('12', 'TER', 2, 'Terraza 2', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 3150, 1500, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 4, 1, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('13', 'TER', 3, 'Terraza 3', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 5850, 1500, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 4, 1, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('14', 'TER', 4, 'Terraza 4', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 8550, 1500, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 4, 1, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('15', 'TER', 5, 'Terraza 5', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 11250, 1500, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 4, 1, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('16', 'TER', 6, 'Terraza 6', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 450, 6000, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 4, 1, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('17', 'TER', 7, 'Terraza 7', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 3150, 6000, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 4, 1, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('18', 'TER', 8, 'Terraza 8', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 5850, 6000, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 4, 1, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('19', 'TER', 9, 'Terraza 9', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 8550, 6000, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 4, 1, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('20', 'TER', 10, 'Terraza 10', 0, 0, '0', '0', 0, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 11250, 6000, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 4, 1, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('1', 'SAL', 1, 'Mesa 1', 1, 0, '0', '1', 2, '0', 0, 0, 0, '2026-12-30', '20:10', 'SinHora', '1', 450, 1500, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 8, 2, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('9', 'SAL', 9, 'Mesa 9', 0, 0, '0', '1', 1, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 8550, 6000, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 8, 2, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('6', 'SAL', 6, 'Mesa 6', 0, 0, '0', '1', 1, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 450, 6000, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 8, 2, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('7', 'SAL', 7, 'Mesa 7', 0, 0, '0', '1', 1, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 3150, 6000, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 8, 2, '', '00000000', NULL);
INSERT INTO public.defmesas VALUES ('8', 'SAL', 8, 'Mesa 8', 0, 0, '0', '1', 1, '0', 0, 0, 0, '2024-01-01', '00:00', 'SinHora', '1', 5850, 6000, 1800, 1800, 1, '0', 0, 0, 0, '', '', 0, '', 8, 2, '', '00000000', NULL);


--
-- Data for Name: deftiglobal; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: dimensionfactura; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.dimensionfactura VALUES (1, 21, 7, 16, 5, 0, 'Factura A4');
INSERT INTO public.dimensionfactura VALUES (2, 40, 6, 10, 4, 0, 'Factura slip');


--
-- Data for Name: documentosofflineapartados; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: entradamercancia; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: equiposred; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: equiposredonline; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: escandallos; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.escandallos VALUES ('1052', 'Hamburguesa', 1, NULL);


--
-- Data for Name: estadosesion; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.estadosesion VALUES ('1', 0, '2026-12-29 23:40:00', '2026-12-29', 'AUTO');


--
-- Data for Name: extras; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.extras VALUES (1, '1111', 'Extras de hamburguesa', 0, 0, 1, 0, 0, 0.8);
INSERT INTO public.extras VALUES (1, '1112', 'Extras de hamburguesa', 0, 0, 2, 0, 0, 1);
INSERT INTO public.extras VALUES (1, '1113', 'Extras de hamburguesa', 0, 0, 3, 0, 0, 0.7);


--
-- Data for Name: factoresconversion; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.factoresconversion VALUES ('CAJA24', 'Caja de 24', 24);
INSERT INTO public.factoresconversion VALUES ('PACK6', 'Pack de 6', 6);


--
-- Data for Name: facturacabecera; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.facturacabecera VALUES (1, 1, 1, 1, 'TEXTO', 'BAR DEMO', 'Arial', 16, 1, 0, 0, '0', 0);
INSERT INTO public.facturacabecera VALUES (2, 1, 3, 1, 'NDOCUMENTO', '', 'Arial', 11, 1, 0, 0, '0', 0);
INSERT INTO public.facturacabecera VALUES (3, 1, 3.6, 1, 'FECHA', 'Fecha:', 'Arial', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturacabecera VALUES (4, 1, 4.2, 1, 'NMESA', '', 'Arial', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturacabecera VALUES (5, 1, 4.8, 1, 'OPERADOR', 'Atendido por:', 'Arial', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturacabecera VALUES (6, 1, 5.4, 1, 'DOCANULA', '', 'Arial', 10, 1, 0, 0, '0', 0);
INSERT INTO public.facturacabecera VALUES (7, 1, 3, 11, 'NOMBRE', 'Cliente:', 'Arial', 10, 0, 0, 40, '0', 0);
INSERT INTO public.facturacabecera VALUES (8, 1, 3.6, 11, 'DNI', 'NIF:', 'Arial', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturacabecera VALUES (9, 1, 4.2, 11, 'DIRECCION', '', 'Arial', 10, 0, 0, 40, '0', 0);
INSERT INTO public.facturacabecera VALUES (10, 1, 6.3, 1, 'LINEA', '', 'Arial', 0, 0, 0, 20, '0', 0);
INSERT INTO public.facturacabecera VALUES (11, 2, 0, 0, 'TEXTO', 'BAR DEMO', 'Courier New', 10, 1, 0, 0, '0', 0);
INSERT INTO public.facturacabecera VALUES (12, 2, 2, 0, 'TIPODOCUMENTO', '', 'Courier New', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturacabecera VALUES (13, 2, 2, 8, 'NDOCUMENTO', '', 'Courier New', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturacabecera VALUES (14, 2, 2, 32, 'FECHA', '', 'Courier New', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturacabecera VALUES (15, 2, 3, 0, 'NMESA', '', 'Courier New', 10, 0, 0, 30, '0', 0);
INSERT INTO public.facturacabecera VALUES (16, 2, 4, 0, 'NOMBRE', '', 'Courier New', 10, 0, 0, 26, '0', 0);
INSERT INTO public.facturacabecera VALUES (17, 2, 4, 28, 'DNI', '', 'Courier New', 10, 0, 0, 12, '0', 0);
INSERT INTO public.facturacabecera VALUES (18, 2, 5, 0, 'DIRECCION', '', 'Courier New', 10, 0, 0, 40, '0', 0);
INSERT INTO public.facturacabecera VALUES (19, 2, 6, 0, 'TEXTO', 'Cant Artículo                    Importe', 'Courier New', 10, 0, 0, 0, '0', 0);


--
-- Data for Name: facturacuerpo; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.facturacuerpo VALUES (1, 1, 0, 1, 'CANTIDAD', '', 'Arial', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturacuerpo VALUES (2, 1, 0, 3, 'DESCRIPCION', '', 'Arial', 10, 0, 0, 40, '0', 0);
INSERT INTO public.facturacuerpo VALUES (3, 1, 0, 13, 'PUNITARIO', '', 'Arial', 10, 0, 1, 8, '0', 1);
INSERT INTO public.facturacuerpo VALUES (4, 1, 0, 16.5, 'IMPORTE', '', 'Arial', 10, 0, 1, 9, '0', 1);
INSERT INTO public.facturacuerpo VALUES (5, 1, 22.6, 14, 'SUMAYSIGUE', 'Suma y sigue', 'Arial', 10, 1, 0, 0, '0', 0);
INSERT INTO public.facturacuerpo VALUES (6, 2, 0, 0, 'CANTIDAD', '', 'Courier New', 10, 0, 1, 4, '0', 0);
INSERT INTO public.facturacuerpo VALUES (7, 2, 0, 5, 'DESCRIPCION', '', 'Courier New', 10, 0, 0, 24, '0', 0);
INSERT INTO public.facturacuerpo VALUES (8, 2, 0, 30, 'IMPORTE', '', 'Courier New', 10, 0, 1, 10, '0', 0);


--
-- Data for Name: facturapie; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.facturapie VALUES (1, 1, 23.5, 1, 'LINEA', '', 'Arial', 0, 0, 0, 20, '0', 0);
INSERT INTO public.facturapie VALUES (2, 1, 24, 1, 'BASE', 'Base', 'Arial', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturapie VALUES (3, 1, 24, 6, 'IVA', '', 'Arial', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturapie VALUES (4, 1, 24, 9.5, 'RECARGO', '', 'Arial', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturapie VALUES (5, 1, 24, 14, 'TOTAL', 'EUR', 'Arial', 12, 1, 0, 0, '0', 0);
INSERT INTO public.facturapie VALUES (6, 1, 26, 1, 'FORMAPAGO', '', 'Arial', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturapie VALUES (7, 1, 27, 1, 'TEXTO', 'Gracias por su visita', 'Arial', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturapie VALUES (8, 2, 0, 0, 'TEXTO', 'Base', 'Courier New', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturapie VALUES (9, 2, 0, 5, 'BASE', '', 'Courier New', 10, 0, 1, 9, '0', 0);
INSERT INTO public.facturapie VALUES (10, 2, 0, 17, 'TEXTO', 'IVA', 'Courier New', 10, 0, 0, 0, '0', 0);
INSERT INTO public.facturapie VALUES (11, 2, 0, 21, 'IVA', '', 'Courier New', 10, 0, 1, 8, '0', 0);
INSERT INTO public.facturapie VALUES (12, 2, 1, 0, 'FORMAPAGO', '', 'Courier New', 10, 0, 0, 20, '0', 0);
INSERT INTO public.facturapie VALUES (13, 2, 2, 22, 'TEXTO', 'TOTAL', 'Courier New', 10, 1, 0, 0, '0', 0);
INSERT INTO public.facturapie VALUES (14, 2, 2, 30, 'TOTAL', '', 'Courier New', 10, 1, 1, 10, '0', 0);
INSERT INTO public.facturapie VALUES (15, 2, 4, 0, 'TEXTO', 'Gracias por su visita', 'Courier New', 10, 0, 0, 0, '0', 0);


--
-- Data for Name: familiacaja; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.familiacaja VALUES (1, '01', 1);
INSERT INTO public.familiacaja VALUES (1, '02', 2);
INSERT INTO public.familiacaja VALUES (1, '03', 3);
INSERT INTO public.familiacaja VALUES (1, '04', 4);
INSERT INTO public.familiacaja VALUES (1, '05', 5);


--
-- Data for Name: familiacarta; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: familiacartafamilia; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: familiaidioma; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: fcertificada; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: fcertificadaarchivopendiente; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: fcertificadabloqueo; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: fcertificadacolabloqueo; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: fcertificadaconcatena; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: fcertificadadocumento; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: festivos; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: formaspago; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.formaspago VALUES ('CON', 'EFECTIVO', 'F', 1, 0, 1);
INSERT INTO public.formaspago VALUES ('TAR', 'TARJETA', 'F', 2, 0, 1);
INSERT INTO public.formaspago VALUES ('PED', 'PEDIDO', 'N', 100, 0, 1);
INSERT INTO public.formaspago VALUES ('PON', 'PEDIDO ONLINE', 'A', 101, 0, 1);


--
-- Data for Name: grupos; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.grupos VALUES ('ADMINISTRADORES');
INSERT INTO public.grupos VALUES ('AVANZADOS');
INSERT INTO public.grupos VALUES ('OPERADORES');


--
-- Data for Name: grupotablas; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.grupotablas VALUES (1, 'ADMINISTRADORES', 'BACKOFFICE', '1234', 1, 0, 'Acceso backoffice');
INSERT INTO public.grupotablas VALUES (2, 'ADMINISTRADORES', 'SALIR_WIN2', '1234', 1, 0, 'Salir a windows');
INSERT INTO public.grupotablas VALUES (3, 'ADMINISTRADORES', 'CONS_VENTA', '1234', 1, 0, 'Acceso al cosumo de ventas');
INSERT INTO public.grupotablas VALUES (4, 'ADMINISTRADORES', 'DESCUENTO', '1234', 1, 0, 'Descuentos');
INSERT INTO public.grupotablas VALUES (5, 'ADMINISTRADORES', 'C_ANULA', '1234', 1, 0, 'Anular documentos');
INSERT INTO public.grupotablas VALUES (6, 'ADMINISTRADORES', 'C_B_LINEA', '1234', 1, 0, 'Borrar lineas');
INSERT INTO public.grupotablas VALUES (7, 'AVANZADOS', 'BACKOFFICE', '1234', 1, 1, 'Acceso backoffice');
INSERT INTO public.grupotablas VALUES (8, 'AVANZADOS', 'SALIR_WIN2', '1234', 1, 0, 'Salir a windows');
INSERT INTO public.grupotablas VALUES (9, 'AVANZADOS', 'CONS_VENTA', '1234', 1, 0, 'Acceso al cosumo de ventas');
INSERT INTO public.grupotablas VALUES (10, 'AVANZADOS', 'DESCUENTO', '1234', 1, 0, 'Descuentos');
INSERT INTO public.grupotablas VALUES (11, 'AVANZADOS', 'C_ANULA', '1234', 1, 1, 'Anular documentos');
INSERT INTO public.grupotablas VALUES (12, 'AVANZADOS', 'C_B_LINEA', '1234', 1, 0, 'Borrar lineas');
INSERT INTO public.grupotablas VALUES (13, 'OPERADORES', 'BACKOFFICE', '1234', 0, 0, 'Acceso backoffice');
INSERT INTO public.grupotablas VALUES (14, 'OPERADORES', 'SALIR_WIN2', '1234', 0, 0, 'Salir a windows');
INSERT INTO public.grupotablas VALUES (15, 'OPERADORES', 'CONS_VENTA', '1234', 1, 0, 'Acceso al cosumo de ventas');
INSERT INTO public.grupotablas VALUES (16, 'OPERADORES', 'DESCUENTO', '1234', 1, 1, 'Descuentos');
INSERT INTO public.grupotablas VALUES (17, 'OPERADORES', 'C_ANULA', '1234', 0, 0, 'Anular documentos');
INSERT INTO public.grupotablas VALUES (18, 'OPERADORES', 'C_B_LINEA', '1234', 1, 1, 'Borrar lineas');
INSERT INTO public.grupotablas VALUES (19, 'ADMINISTRADORES', 'SESION', '1234', 1, 0, 'Abrir sesion');
INSERT INTO public.grupotablas VALUES (20, 'AVANZADOS', 'SESION', '1234', 1, 0, 'Abrir sesion');
INSERT INTO public.grupotablas VALUES (21, 'OPERADORES', 'SESION', '1234', 1, 0, 'Abrir sesion');
INSERT INTO public.grupotablas VALUES (22, 'ADMINISTRADORES', 'ENTRADA_$', '1234', 1, 0, 'Entrada mov caja');
INSERT INTO public.grupotablas VALUES (23, 'ADMINISTRADORES', 'SALIDA_$', '1234', 1, 0, 'Clave salida dinero');
INSERT INTO public.grupotablas VALUES (24, 'ADMINISTRADORES', 'TRAER_DTS', '1234', 1, 0, 'Traer datos');
INSERT INTO public.grupotablas VALUES (25, 'ADMINISTRADORES', 'VER_LUGAR', '1234', 1, 0, 'Ver lugares servicio');
INSERT INTO public.grupotablas VALUES (26, 'ADMINISTRADORES', 'CLAVE_OFF', '1234', 1, 0, 'Desactivar identificacion');
INSERT INTO public.grupotablas VALUES (27, 'ADMINISTRADORES', 'CAJON_OFF', '1234', 1, 0, 'Apagar cajon auto');
INSERT INTO public.grupotablas VALUES (28, 'ADMINISTRADORES', 'VER_DOC', '1234', 1, 0, 'Ver doc. del dia');
INSERT INTO public.grupotablas VALUES (29, 'ADMINISTRADORES', 'TRAS_MESA', '1234', 1, 0, 'Traspaso mesa');
INSERT INTO public.grupotablas VALUES (30, 'ADMINISTRADORES', 'PAGOS_CLI', '1234', 1, 0, 'Acceso a pagos clientes');
INSERT INTO public.grupotablas VALUES (31, 'ADMINISTRADORES', 'ALMACEN', '1234', 1, 0, 'Acceso a entrada mercancia');
INSERT INTO public.grupotablas VALUES (32, 'ADMINISTRADORES', 'VER_MOVIMI', '1234', 1, 0, 'Ver movimientos de caja');
INSERT INTO public.grupotablas VALUES (33, 'ADMINISTRADORES', 'B_LINEA_I', '1234', 1, 0, 'Borrar linea impresa');
INSERT INTO public.grupotablas VALUES (34, 'ADMINISTRADORES', 'B_LINEA_C', '1234', 1, 0, 'Borrar linea impresa remotas');
INSERT INTO public.grupotablas VALUES (35, 'ADMINISTRADORES', 'C_MINIMIZA', '1234', 0, 0, 'Minimiza aplicacion');
INSERT INTO public.grupotablas VALUES (36, 'ADMINISTRADORES', 'C_CAJON', '1234', 1, 0, 'Cajon nivel 1');
INSERT INTO public.grupotablas VALUES (37, 'ADMINISTRADORES', 'C_CAJON_2', '1234', 1, 0, 'Cajon nivel 2');
INSERT INTO public.grupotablas VALUES (38, 'ADMINISTRADORES', 'C_CAJON_3', '1234', 1, 0, 'Cajon nivel 3');
INSERT INTO public.grupotablas VALUES (39, 'ADMINISTRADORES', 'C_CAJON_M', '1234', 1, 0, 'Cajon manual');
INSERT INTO public.grupotablas VALUES (40, 'ADMINISTRADORES', 'C_IMP_PRFL', '1234', 1, 0, 'Cambiar perfiles impresoras');
INSERT INTO public.grupotablas VALUES (41, 'ADMINISTRADORES', 'C_M_CANT', '1234', 1, 0, 'Modificar cantidad');
INSERT INTO public.grupotablas VALUES (42, 'ADMINISTRADORES', 'NUEVO_PVP', '1234', 1, 0, 'Modificar precio');
INSERT INTO public.grupotablas VALUES (43, 'ADMINISTRADORES', 'C_INVITA', '1234', 1, 0, 'Invitar lineas');
INSERT INTO public.grupotablas VALUES (44, 'ADMINISTRADORES', 'C_REPITE', '1234', 1, 0, 'Repetir documentos');
INSERT INTO public.grupotablas VALUES (45, 'ADMINISTRADORES', 'C_TARIFA', '1234', 1, 0, 'Cambiar tarifa');
INSERT INTO public.grupotablas VALUES (46, 'AVANZADOS', 'ENTRADA_$', '1234', 1, 1, 'Entrada mov caja');
INSERT INTO public.grupotablas VALUES (47, 'AVANZADOS', 'SALIDA_$', '1234', 1, 1, 'Clave salida dinero');
INSERT INTO public.grupotablas VALUES (48, 'AVANZADOS', 'TRAER_DTS', '1234', 1, 0, 'Traer datos');
INSERT INTO public.grupotablas VALUES (49, 'AVANZADOS', 'VER_LUGAR', '1234', 1, 0, 'Ver lugares servicio');
INSERT INTO public.grupotablas VALUES (50, 'AVANZADOS', 'CLAVE_OFF', '1234', 1, 1, 'Desactivar identificacion');
INSERT INTO public.grupotablas VALUES (51, 'AVANZADOS', 'CAJON_OFF', '1234', 1, 1, 'Apagar cajon auto');
INSERT INTO public.grupotablas VALUES (52, 'AVANZADOS', 'VER_DOC', '1234', 1, 0, 'Ver doc. del dia');
INSERT INTO public.grupotablas VALUES (53, 'AVANZADOS', 'TRAS_MESA', '1234', 1, 0, 'Traspaso mesa');
INSERT INTO public.grupotablas VALUES (54, 'AVANZADOS', 'PAGOS_CLI', '1234', 1, 0, 'Acceso a pagos clientes');
INSERT INTO public.grupotablas VALUES (55, 'AVANZADOS', 'ALMACEN', '1234', 1, 0, 'Acceso a entrada mercancia');
INSERT INTO public.grupotablas VALUES (56, 'AVANZADOS', 'VER_MOVIMI', '1234', 1, 0, 'Ver movimientos de caja');
INSERT INTO public.grupotablas VALUES (57, 'AVANZADOS', 'B_LINEA_I', '1234', 1, 1, 'Borrar linea impresa');
INSERT INTO public.grupotablas VALUES (58, 'AVANZADOS', 'B_LINEA_C', '1234', 1, 1, 'Borrar linea impresa remotas');
INSERT INTO public.grupotablas VALUES (59, 'AVANZADOS', 'C_MINIMIZA', '1234', 0, 0, 'Minimiza aplicacion');
INSERT INTO public.grupotablas VALUES (60, 'AVANZADOS', 'C_CAJON', '1234', 1, 1, 'Cajon nivel 1');
INSERT INTO public.grupotablas VALUES (61, 'AVANZADOS', 'C_CAJON_2', '1234', 1, 1, 'Cajon nivel 2');
INSERT INTO public.grupotablas VALUES (62, 'AVANZADOS', 'C_CAJON_3', '1234', 1, 1, 'Cajon nivel 3');
INSERT INTO public.grupotablas VALUES (63, 'AVANZADOS', 'C_CAJON_M', '1234', 1, 1, 'Cajon manual');
INSERT INTO public.grupotablas VALUES (64, 'AVANZADOS', 'C_IMP_PRFL', '1234', 1, 0, 'Cambiar perfiles impresoras');
INSERT INTO public.grupotablas VALUES (65, 'AVANZADOS', 'C_M_CANT', '1234', 1, 1, 'Modificar cantidad');
INSERT INTO public.grupotablas VALUES (66, 'AVANZADOS', 'NUEVO_PVP', '1234', 1, 1, 'Modificar precio');
INSERT INTO public.grupotablas VALUES (67, 'AVANZADOS', 'C_INVITA', '1234', 1, 1, 'Invitar lineas');
INSERT INTO public.grupotablas VALUES (68, 'AVANZADOS', 'C_REPITE', '1234', 1, 0, 'Repetir documentos');
INSERT INTO public.grupotablas VALUES (69, 'AVANZADOS', 'C_TARIFA', '1234', 1, 1, 'Cambiar tarifa');
INSERT INTO public.grupotablas VALUES (70, 'OPERADORES', 'ENTRADA_$', '1234', 1, 1, 'Entrada mov caja');
INSERT INTO public.grupotablas VALUES (71, 'OPERADORES', 'SALIDA_$', '1234', 1, 1, 'Clave salida dinero');
INSERT INTO public.grupotablas VALUES (72, 'OPERADORES', 'TRAER_DTS', '1234', 1, 0, 'Traer datos');
INSERT INTO public.grupotablas VALUES (73, 'OPERADORES', 'VER_LUGAR', '1234', 1, 0, 'Ver lugares servicio');
INSERT INTO public.grupotablas VALUES (74, 'OPERADORES', 'CLAVE_OFF', '1234', 1, 1, 'Desactivar identificacion');
INSERT INTO public.grupotablas VALUES (75, 'OPERADORES', 'CAJON_OFF', '1234', 1, 1, 'Apagar cajon auto');
INSERT INTO public.grupotablas VALUES (76, 'OPERADORES', 'VER_DOC', '1234', 1, 0, 'Ver doc. del dia');
INSERT INTO public.grupotablas VALUES (77, 'OPERADORES', 'TRAS_MESA', '1234', 1, 0, 'Traspaso mesa');
INSERT INTO public.grupotablas VALUES (78, 'OPERADORES', 'PAGOS_CLI', '1234', 1, 0, 'Acceso a pagos clientes');
INSERT INTO public.grupotablas VALUES (79, 'OPERADORES', 'ALMACEN', '1234', 1, 0, 'Acceso a entrada mercancia');
INSERT INTO public.grupotablas VALUES (80, 'OPERADORES', 'VER_MOVIMI', '1234', 1, 0, 'Ver movimientos de caja');
INSERT INTO public.grupotablas VALUES (81, 'OPERADORES', 'B_LINEA_I', '1234', 1, 1, 'Borrar linea impresa');
INSERT INTO public.grupotablas VALUES (82, 'OPERADORES', 'B_LINEA_C', '1234', 1, 1, 'Borrar linea impresa remotas');
INSERT INTO public.grupotablas VALUES (83, 'OPERADORES', 'C_MINIMIZA', '1234', 0, 0, 'Minimiza aplicacion');
INSERT INTO public.grupotablas VALUES (84, 'OPERADORES', 'C_CAJON', '1234', 1, 1, 'Cajon nivel 1');
INSERT INTO public.grupotablas VALUES (85, 'OPERADORES', 'C_CAJON_2', '1234', 1, 1, 'Cajon nivel 2');
INSERT INTO public.grupotablas VALUES (86, 'OPERADORES', 'C_CAJON_3', '1234', 1, 1, 'Cajon nivel 3');
INSERT INTO public.grupotablas VALUES (87, 'OPERADORES', 'C_CAJON_M', '1234', 1, 1, 'Cajon manual');
INSERT INTO public.grupotablas VALUES (88, 'OPERADORES', 'C_IMP_PRFL', '1234', 1, 0, 'Cambiar perfiles impresoras');
INSERT INTO public.grupotablas VALUES (89, 'OPERADORES', 'C_M_CANT', '1234', 1, 1, 'Modificar cantidad');
INSERT INTO public.grupotablas VALUES (90, 'OPERADORES', 'NUEVO_PVP', '1234', 1, 1, 'Modificar precio');
INSERT INTO public.grupotablas VALUES (91, 'OPERADORES', 'C_INVITA', '1234', 1, 1, 'Invitar lineas');
INSERT INTO public.grupotablas VALUES (92, 'OPERADORES', 'C_REPITE', '1234', 1, 0, 'Repetir documentos');
INSERT INTO public.grupotablas VALUES (93, 'OPERADORES', 'C_TARIFA', '1234', 1, 1, 'Cambiar tarifa');
INSERT INTO public.grupotablas VALUES (94, 'AVANZADOS', 'SESION', '1234', 1, 1, 'Abrir sesion');
INSERT INTO public.grupotablas VALUES (95, 'OPERADORES', 'SESION', '1234', 1, 1, 'Abrir sesion');
INSERT INTO public.grupotablas VALUES (96, 'ADMINISTRADORES', 'X', '1234', 1, 0, 'Saldo parcial');
INSERT INTO public.grupotablas VALUES (97, 'ADMINISTRADORES', 'Z', '1234', 1, 0, 'Cierre del dia');
INSERT INTO public.grupotablas VALUES (98, 'OPERADORES', 'ZCIEGA', '4321', 1, 1, 'Cierre ciego');


--
-- Data for Name: historicobonos; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: horariodes; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.horariodes VALUES (1, 1, '13:00:00', '16:00:00', 300);
INSERT INTO public.horariodes VALUES (2, 5, '20:00:00', '23:30:00', 450);


--
-- Data for Name: horarioreutiliza; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.horarioreutiliza VALUES (1, '1', '08:00:00', '11:00:00');


--
-- Data for Name: identidadbaseoffline; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: idioma; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: importetexto; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: impresorasremotasdefecto; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: impresorasremotasperfiles; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.impresorasremotasperfiles VALUES (1, 1, 'Defecto', 'LMXJVSD', '00:00', '23:59', 0, '', '', '');


--
-- Data for Name: ivastotales; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: lineasentradamercancia; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: lineasescandallos; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.lineasescandallos VALUES (1, '1052', '1101', 1, 1);
INSERT INTO public.lineasescandallos VALUES (2, '1052', '1102', 1, 1);
INSERT INTO public.lineasescandallos VALUES (3, '1052', '1103', 1, 1);


--
-- Data for Name: lineasmenus; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.lineasmenus VALUES (1, '1051', '0302', '1');
INSERT INTO public.lineasmenus VALUES (2, '1051', '0404', '1');
INSERT INTO public.lineasmenus VALUES (3, '1051', '0405', '1');
INSERT INTO public.lineasmenus VALUES (4, '1051', '0401', '2');
INSERT INTO public.lineasmenus VALUES (5, '1051', '0402', '2');
INSERT INTO public.lineasmenus VALUES (6, '1051', '0501', '3');
INSERT INTO public.lineasmenus VALUES (7, '1051', '0502', '3');
INSERT INTO public.lineasmenus VALUES (8, '1051', '0503', '3');


--
-- Data for Name: lineasmesatraidas; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: lineaspagosanticipados; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: lineaspresupuesto; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.lineaspresupuesto VALUES (1, 1, '0101', 'Caña', '-', 10, 1.8, 0, 18, 10, 'N', NULL);
INSERT INTO public.lineaspresupuesto VALUES (1, 2, '0103', 'Tinto de verano', 'Con hielo', 5, 2.5, 10, 11.25, 10, 'N', NULL);
INSERT INTO public.lineaspresupuesto VALUES (2, 1, '0102', 'Doble de cerveza', '-', 10, 2.8, 0, 28, 10, 'N', NULL);
INSERT INTO public.lineaspresupuesto VALUES (2, 2, '0103', 'Tinto de verano', '-', 8, 2.75, 0, 22, 10, 'N', NULL);


--
-- Data for Name: lineasventas; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.lineasventas VALUES ('1', 2, '0101', '01', 'Caña', 'TA0000000000001', 10, 1, 3.6, '1', 1.8, 'N', 1, 0, 0, '');
INSERT INTO public.lineasventas VALUES ('1', 1, '0301', '03', 'Tapa de tortilla', 'TA0000000000001', 10, 2, 2.5, '1', 2.5, 'N', 1, 0, 0, '');
INSERT INTO public.lineasventas VALUES ('1', 1, '0303', '03', 'Patatas bravas', 'TA0000000000002', 10, 1, 3.5, '1', 3.5, 'N', 1, 0, 0, '');
INSERT INTO public.lineasventas VALUES ('1', 2, '0104', '01', 'Copa de vino tinto', 'TA0000000000002', 10, 2, 5, '1', 2.5, 'N', 1, 0, 0, '');
INSERT INTO public.lineasventas VALUES ('1', 2, '0302', '03', 'Tapa de ensaladilla', 'TA0000000000003', 10, 1, 5.6, '1', 2.8, 'N', 1, 0, 0, '');
INSERT INTO public.lineasventas VALUES ('1', 2, '0201', '02', 'Café solo', 'TA0000000000003', 10, 2, 2.6, '1', 1.3, 'N', 1, 0, 0, '');
INSERT INTO public.lineasventas VALUES ('1', 1, '0203', '02', 'Café con leche', 'TA0000000000004', 10, 1, 1.6, '1', 1.6, 'N', 1, 0, 0, '');
INSERT INTO public.lineasventas VALUES ('1', -1, '0301', '03', '(Devol TA1) Tapa de tortilla', 'TA0000000000005', 10, 1, -2.5, '1', 2.5, 'D', 1, 0, 0, '');


--
-- Data for Name: lineasventassinzeta; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.lineasventassinzeta VALUES (2, '0202', '02', 'Cortado', 'TA0000000000006', 1, 2.8, '1', 1.4, 'N', 10, '1', 0, 0, 0, '');
INSERT INTO public.lineasventassinzeta VALUES (2, '0303', '03', 'Patatas bravas', 'TA0000000000007', 1, 7, '1', 3.5, 'N', 10, '1', 0, 0, 0, '');
INSERT INTO public.lineasventassinzeta VALUES (1, '0101', '01', 'Caña', 'TA0000000000007', 2, 1.8, '1', 1.8, 'N', 10, '1', 0, 0, 0, '');
INSERT INTO public.lineasventassinzeta VALUES (2, '0104', '01', 'Copa de vino tinto', 'TA0000000000008', 1, 5, '1', 2.5, 'N', 10, '1', 0, 0, 0, '');
INSERT INTO public.lineasventassinzeta VALUES (1, '0301', '03', 'Tapa de tortilla', 'TA0000000000008', 2, 2.5, '1', 2.5, 'N', 10, '1', 0, 0, 0, '');


--
-- Data for Name: lineaszonas; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: lotes; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: loteshistorico; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: lugaresservicios; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.lugaresservicios VALUES ('SAL', 'Salón', '1', '0', 'T', 'T', 'T', 'SINFOTO', 1, 0, 0, '1', 'A', 1, 1, 1, 1, 1, 1, 1);
INSERT INTO public.lugaresservicios VALUES ('TER', 'Terraza', '1', '0', 'T', 'T', 'T', 'SINFOTO', 1, 0, 0, '1', 'A', 1, 1, 1, 1, 1, 1, 1);


--
-- Data for Name: maestroarticulos; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.maestroarticulos VALUES ('0103', '01', 'Tinto de verano', 'TINTO VERANO', 2.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0105', '01', 'Copa de vino blanco', 'VINO BLANCO', 2.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0108', '01', 'Zumo de naranja natural', 'ZUMO NARANJA', 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0109', '01', 'Vermú de grifo', 'VERMÚ', 2.8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0110', '01', 'Botella de vino para llevar', 'VINO LLEVAR', 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 21, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0204', '02', 'Carajillo', 'CARAJILLO', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0205', '02', 'Infusión', 'INFUSIÓN', 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0206', '02', 'Colacao', 'COLACAO', 1.8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0207', '02', 'Taza de recuerdo', 'TAZA', 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 21, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0304', '03', 'Montadito de lomo', 'MONTADITO', 2.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0305', '03', 'Aceitunas aliñadas', 'ACEITUNAS', 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0401', '04', 'Ración de calamares', 'CALAMARES', 9.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0402', '04', 'Ración de croquetas', 'CROQUETAS', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0403', '04', 'Ración de jamón ibérico', 'JAMÓN', 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0404', '04', 'Pulpo a la gallega', 'PULPO', 15.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0405', '04', 'Huevos rotos', 'HUEVOS ROTOS', 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0501', '05', 'Tarta de queso', 'TARTA QUESO', 4.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0502', '05', 'Flan casero', 'FLAN', 3.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0503', '05', 'Arroz con leche', 'ARROZ LECHE', 3.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('1051', '04', 'Menú del día', 'MENÚ DEL DÍA', 12.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'M', 1, '0', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('1052', '04', 'Hamburguesa', 'HAMBURGUESA', 7.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'F', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('1101', '04', 'Lechuga', 'LECHUGA', 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 0, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('1102', '04', 'Tomate', 'TOMATE', 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 0, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('1103', '04', 'Cebolla', 'CEBOLLA', 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 0, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('1111', '04', 'Queso', 'QUESO', 0.8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 0, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('1112', '04', 'Bacon', 'BACON', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 0, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('1113', '04', 'Huevo', 'HUEVO', 0.7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 0, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0306', '03', 'Tostada', 'TOSTADA', 1.8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'V', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('1121', '03', 'Tomate rallado', 'TOMATE', 0.2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 0, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('1122', '03', 'Mantequilla', 'MANTEQUILLA', 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 0, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('03061121', '03', 'Tostada con tomate', 'Tostada con tomate', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'C', 0, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('03061122', '03', 'Tostada con mantequilla', 'Tostada con mantequilla', 2.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'C', 0, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0901', '02', 'Premio sorteo', 'PREMIO SORTEO', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Y', 0, '0', 0, 21, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0902', '02', 'Vale regalo', 'VALE REGALO', 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'U', 0, '0', 0, 21, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0102', '01', 'Doble de cerveza', 'DOBLE', 2.8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 21, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 1, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0106', '01', 'Refresco', 'REFRESCO', 2.2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 21, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 1, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0107', '01', 'Agua mineral', 'AGUA', 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 21, 'NINGUNO', 'SINFOTO', '8410000001078', '0', '0', '0', '0', '0', 0, 0, 1, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0202', '02', 'Cortado', 'CORTADO', 1.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 10, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 1, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0104', '01', 'Copa de vino tinto', 'VINO TINTO', 2.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0301', '03', 'Tapa de tortilla', 'TORTILLA', 2.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0302', '03', 'Tapa de ensaladilla', 'ENSALADILLA', 2.8, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 'N', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0303', '03', 'Patatas bravas', 'BRAVAS', 3.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 'N', 1, 'COCINA', 0, 10, '2024-01-01', NULL, 0, 0, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 0, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0101', '01', 'Caña', 'CAÑA', 1.8, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 21, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 1, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0201', '02', 'Café solo', 'SOLO', 1.3, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 10, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 1, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');
INSERT INTO public.maestroarticulos VALUES ('0203', '02', 'Café con leche', 'CAFÉ LECHE', 1.6, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 'N', 1, '0', 0, 10, '2024-01-01', NULL, 0, 10, 'NINGUNO', 'SINFOTO', '0', '0', '0', '0', '0', '0', 0, 0, 1, 'SINPROVEEDOR', 0, '5237992', '0', 0, '0', 0, 0, 0, NULL, '0', 0, NULL, 0, 0, 0, 0, '00000000000000', 1, 0, 1, '', 0, 0, '####', '####', '####');


--
-- Data for Name: maestrofamilia; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.maestrofamilia VALUES ('01', 'Bebidas', 'BEBIDAS', '0', 'XX', 1, 0, 1, '', '5237992', '0', 1, 0, 0, '####');
INSERT INTO public.maestrofamilia VALUES ('02', 'Cafés', 'CAFÉS', '0', 'XX', 1, 0, 1, '', '5237992', '0', 1, 0, 0, '####');
INSERT INTO public.maestrofamilia VALUES ('03', 'Tapas', 'TAPAS', '0', 'XX', 1, 0, 1, '', '5237992', '0', 1, 0, 0, '####');
INSERT INTO public.maestrofamilia VALUES ('04', 'Raciones', 'RACIONES', '0', 'XX', 1, 0, 1, '', '5237992', '0', 1, 0, 0, '####');
INSERT INTO public.maestrofamilia VALUES ('05', 'Postres', 'POSTRES', '0', 'XX', 1, 0, 1, '', '5237992', '0', 1, 0, 0, '####');


--
-- Data for Name: menus; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.menus VALUES ('1051');


--
-- Data for Name: mesas; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.mesas VALUES (1, 1, '1', '0101', 'Caña', 2, 1.8, 3.6, '', '', '01', '1', '2026-12-30 00:00:00', '20:10:00', NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 'N', 10, 0, 0, 0, '', '');
INSERT INTO public.mesas VALUES (2, 1, '1', '0105', 'Copa de vino blanco', 1, 2.5, 2.5, '', '', '01', '1', '2026-12-30 00:00:00', '20:10:00', NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 'N', 10, 0, 0, 0, '', '');


--
-- Data for Name: mesasborradas; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: modificadoresimpresion; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: movcaja; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.movcaja VALUES (1, 1, 'ZETA_MOV', '1', 10.2, 0, '2026-12-29', '23:40:00', 'Retirado al cierre caja', '');


--
-- Data for Name: movimiento; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: movpuntos; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: ofertas; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: operacionespendientespago; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: operadores; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.operadores VALUES ('4', 'PEDRO', 'SINFOTO', 1, 1, 0, '1004', '', 'OPERADORES', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.operadores VALUES ('1', 'ANA', 'SINFOTO', 1, 0, 0, '1001', '', 'ADMINISTRADORES', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.operadores VALUES ('2', 'LUIS', 'SINFOTO', 1, 0, 0, '1002', '', 'OPERADORES', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO public.operadores VALUES ('3', 'MARTA', 'SINFOTO', 1, 0, 0, '1003', '', 'OPERADORES', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);


--
-- Data for Name: operadoresborrados; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: ordenesimpresion; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: organismocertificacion; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: parametros; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.parametros VALUES ('VERSION_ACTUALIZA', '44', 'Control para saber actualizar la base de datos ');
INSERT INTO public.parametros VALUES ('HORARIO_CIERRE', '5:59', 'Hora de cierre del dia de negocio');
INSERT INTO public.parametros VALUES ('FAMILIA_DEFECTO', '01', 'Familia que se abre con la mesa');
INSERT INTO public.parametros VALUES ('BOTONCOCINA', 'S', 'Boton de envio a cocina');
INSERT INTO public.parametros VALUES ('PLANING_GRAFICO', 'S', 'Plano grafico de mesas');
INSERT INTO public.parametros VALUES ('ANULACION_OPCIONES', 'S', 'Anulacion por lineas');
INSERT INTO public.parametros VALUES ('CODIGOPOSTAL_PEDIR', 'N', 'Pedir cp al cerrar documentos');
INSERT INTO public.parametros VALUES ('TICK_VER_OPERA', 'N', 'Añade 3caract Operador');
INSERT INTO public.parametros VALUES ('Z_IMP_DESCUADRE', 'N', 'Imprimir descuadre en Z');
INSERT INTO public.parametros VALUES ('PARKING_D_MESAS', 'N', 'Parking desde mesas');
INSERT INTO public.parametros VALUES ('EMAIL_X', 'S', 'EMAIL X');
INSERT INTO public.parametros VALUES ('EMAIL_Z', 'S', 'EMAIL Z');
INSERT INTO public.parametros VALUES ('EMAIL_MOV', 'S', 'EMAIL MOV CAJA');
INSERT INTO public.parametros VALUES ('CONTROL_MESAS', 'N', 'acceso a mesa bloqueada por operador');
INSERT INTO public.parametros VALUES ('BOTON_TARJETAS', 'N', 'Boton pago tarjetas visible ');
INSERT INTO public.parametros VALUES ('BOTON_TARJETAS_SEG', '10', 'Segundos salir boton tarjetas ');
INSERT INTO public.parametros VALUES ('TRASPASO_MESA_PVP', 'S', 'Modifica Precio al traspasar');
INSERT INTO public.parametros VALUES ('CAJA_LUGAR', 'N', 'Mostrar las familias como si fuese otra caja');
INSERT INTO public.parametros VALUES ('RECARGO_EQUIVALENCIA', 'S', 'sE PUEDE USAR EL REGARGO EQUIVALENCIA');
INSERT INTO public.parametros VALUES ('ES_PELUQUERIA', 'N', ' ');
INSERT INTO public.parametros VALUES ('COCINA_IMP_TODO', 'S', 'Borrar todo no preguntar imprimir cocina');
INSERT INTO public.parametros VALUES ('FASTFOOD_MODEXTRA', 'N', 'Modificar cantidad de los Extras de Fast Food');
INSERT INTO public.parametros VALUES ('ORDERMAN_ART_BLOQUE', 'N', 'Art.en bloques no lista');
INSERT INTO public.parametros VALUES ('MENU_LINEA_PVP10', 'N', 'Pvp para platos del menu con incremento');
INSERT INTO public.parametros VALUES ('ENVIO_HORARIO_CAJAS', '07:00-01:00', 'Horario envio cajas.Ej 07:00-01:00');
INSERT INTO public.parametros VALUES ('ENVIO_TIEMPO_CAJAS', '3', 'Cada cuantas horas e envia mail.');
INSERT INTO public.parametros VALUES ('COMBI_VER_PVP', 'N', 'Activar para solo ver combi con pvp');
INSERT INTO public.parametros VALUES ('TIPO_MONEDA', 'EURO', 'tipo moneda a poner');
INSERT INTO public.parametros VALUES ('Z_IMP_DTALL_MOV', 'N', 'En zeta listar detalles movimientos');
INSERT INTO public.parametros VALUES ('MAIL_DTALL_MOV', 'N', 'En mail listar detalles movimientos');
INSERT INTO public.parametros VALUES ('COCINA_PERFIL', '1', 'Perfil de impresora remota. 0 Automatico. 1-2-3 .... mantiene fijo el perfil');
INSERT INTO public.parametros VALUES ('CLAVE_ENTRADA$', 'N', 'en movimientos de caja pedir clave');
INSERT INTO public.parametros VALUES ('CLAVE_SALIDA$', 'S', 'en movimientos de caja pedir clave');
INSERT INTO public.parametros VALUES ('EPR_CLIENTESVARIOS', '0', 'OPCION*Codigo cliente varios enlace ERP');
INSERT INTO public.parametros VALUES ('REPARTO_EMPRESA', 'VAZORAVEDE', 'Nombre reparto propio syncro');
INSERT INTO public.parametros VALUES ('PRETI_OFF', 'N', 'OPCION*Preticket no visible');
INSERT INTO public.parametros VALUES ('PRETI_PARK', 'N', 'OPCION*Preticket en mesa defecto-> parking');
INSERT INTO public.parametros VALUES ('INICIO_SIN', 'N', 'OPCION*iNICIO VENTAS SIN CLAVE.Valores S N o Seg');
INSERT INTO public.parametros VALUES ('COPIASDESEGURIDAD', 'S', 'Crear shadow o BAK');
INSERT INTO public.parametros VALUES ('LOGS_GRABAR', 'S', 'Guarda anulaciones y modificaciones');
INSERT INTO public.parametros VALUES ('FASTFOOD_MITADMAYORVALOR', 'S', 'En las mitades Añade el Fastfood mayor');
INSERT INTO public.parametros VALUES ('PRETI_DEFECTO', 'S', 'OPCION*Preticket visible en mesa defecto');
INSERT INTO public.parametros VALUES ('DESGLOSE_ALBA_IMP', 'N', 'Imprimir desglose facturas albaranes');
INSERT INTO public.parametros VALUES ('DEVOL_EFECT', 'S', 'Devolver en $ el sobrante de otras formas pago');
INSERT INTO public.parametros VALUES ('MARGEN_TICKET', '0', 'OPCION*Margen al imprimir en ticket');
INSERT INTO public.parametros VALUES ('Z_INICIA_APAGADO', '', 'Hora inicia apagado. En Blanco o N desactivar');
INSERT INTO public.parametros VALUES ('Z_CIEGA_AUTO_HORARIO', '20:00-05:00', 'OPCION*Cuando cerrar zeta si apagamos equipo');
INSERT INTO public.parametros VALUES ('Z_CIEGA_AUTO', 'N', 'OPCION*Cuando salimos del equipo hacer zeta ');
INSERT INTO public.parametros VALUES ('PLANING_NUMERO', 'N', 'OPCION*planing por numero');
INSERT INTO public.parametros VALUES ('ARTICULO_NUEVO_AUTO', 'N', 'Si no existe un codigo barras->nuevo articulo');
INSERT INTO public.parametros VALUES ('ACTUALIZA_ONLINE', 'N', 'Actualiza articulos a web');
INSERT INTO public.parametros VALUES ('ARTICULO_NUEVO_FAM', 'N', 'el ultimo articulo de la familia es nuevo articulo');
INSERT INTO public.parametros VALUES ('BOTON_TIPO', '0', '0-20');
INSERT INTO public.parametros VALUES ('BOTON_COLOR', '4210752', 'Color Fondo');
INSERT INTO public.parametros VALUES ('BOTON_TXT_COLOR', '16777215', 'Color texto');
INSERT INTO public.parametros VALUES ('CODIGO_QR_LOCAL', '6591', 'Codigo QR codificar');
INSERT INTO public.parametros VALUES ('CODIGO_QR_DIMENSION', '175', 'DIMENSIONES ');
INSERT INTO public.parametros VALUES ('GRABA_SHADOW', 'S', 'intenta realizar copia');
INSERT INTO public.parametros VALUES ('MOSTRAR_ANULA_ZETA', 'S', 'Mostrar anulaciones borrados');
INSERT INTO public.parametros VALUES ('PINCODE_ACTUALIZA', '5', 'tiempo en minutos para solicitar mas ');
INSERT INTO public.parametros VALUES ('TEXTO_PRETICKET', 'COMPROBANTE', 'Texto a poner preticket');
INSERT INTO public.parametros VALUES ('PARKING_OPERADOR', 'N', 'Parking por operador');
INSERT INTO public.parametros VALUES ('RECEVER_LICENCIA', '', 'uso recever');
INSERT INTO public.parametros VALUES ('ACTIVAR_LLEVAR_ALL', 'N', 'Pregunta para llevar en todos lugares');
INSERT INTO public.parametros VALUES ('CONTROL_PRESENCIA_ON', 'S', 'Desactiva control presencia');
INSERT INTO public.parametros VALUES ('HUELLA_ACTIVO', 'N', 'Control huella activa');
INSERT INTO public.parametros VALUES ('TEXTO_MENU', 'Menú', 'Texto que aparece delante de platos de menu');
INSERT INTO public.parametros VALUES ('DESGLOSE_ALB_PANAD', 'N', 'Desglose tipo 6 -> descrip hijo');
INSERT INTO public.parametros VALUES ('CODIGO_REPARTO', '', 'Codigo art. para reparto llevar');
INSERT INTO public.parametros VALUES ('PARKING_CAJON_KO', 'S', 'Cancelacion cajon lo enviar a parking.');
INSERT INTO public.parametros VALUES ('CAJON_TIPO', '1', '1CashDro 2CashLogic 3CGuard 4Glory 5VNE 6Gnbo 7ck 8ATC 9CCompact');
INSERT INTO public.parametros VALUES ('TIENDA_OPER_MESA', 'N', 'operador en tienda funciona como una mesa');
INSERT INTO public.parametros VALUES ('MOSTRAR_MULTIPLICAD', 'S', 'OPCION*Ver los num suman cantidades ventas');
INSERT INTO public.parametros VALUES ('MAIL_TIPO_AUTO', '3', 'MAIL*1-2-3-4-5');
INSERT INTO public.parametros VALUES ('ARTICULO_EDICION', 'N', 'Permite editar art pulsando');
INSERT INTO public.parametros VALUES ('TIPO_MESAS', '2', 'Modifica el estilo de las mesas');
INSERT INTO public.parametros VALUES ('SERIE_POR_LUGARES', 'N', 'La serie la marca el lugar');
INSERT INTO public.parametros VALUES ('CAJON_IMP_COBRO', 'S', 'OPCION*Imprime ticket cuando confirma cobro');
INSERT INTO public.parametros VALUES ('PEDIDOS_SIN_REPARTO', 'N', 'Actualizacion pedidos sin botones');
INSERT INTO public.parametros VALUES ('CODIGO_BARR_ALBA', '26', 'OPCION*N 2 primeros digitos del codigo barras');
INSERT INTO public.parametros VALUES ('CODIGO_BARR_ARTI', '24', 'OPCION*N 2 primeros digitos del codigo barras');
INSERT INTO public.parametros VALUES ('CODIGO_BARR_DEPT', '20', 'OPCION*N 2 primeros digitos del codigo barras');
INSERT INTO public.parametros VALUES ('Z_IMP_DOCUM', 'N', 'OPCION*Listar documentos emitidos');
INSERT INTO public.parametros VALUES ('AFORO_MAXIMO', '0', 'Aforo maximo');


--
-- Data for Name: pedidoonline; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: pedidos; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: pincode; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: presupuesto; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.presupuesto VALUES (1, 'Eventos Norte S.L.', '1002', '944000000', '2024-01-15', '12:30', '2024-01-08 10:00:00', 'Ana', '15/01/2024 *Entregar en la sala', 29.25, 0, 29.25, 1, 0, 0, '0', '0#0#0#0#0#0#0', 1, 1);
INSERT INTO public.presupuesto VALUES (2, 'Cena empresa', '0', '600333444', '2026-12-30', '19:00', '2026-12-30 19:00:00', '1', '', 50, 0, 50, 1, 0, 0, '0', '0#0#0#0#0#0#0', 0, 1);


--
-- Data for Name: previsiondepagos; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: productosrapidos; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.productosrapidos VALUES (1, '0101', 'T', 'T');
INSERT INTO public.productosrapidos VALUES (2, '0102', 'T', 'T');
INSERT INTO public.productosrapidos VALUES (3, '0201', 'T', 'T');
INSERT INTO public.productosrapidos VALUES (4, '0202', 'T', 'T');


--
-- Data for Name: proveedores; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.proveedores VALUES ('B12345678', 'Bebidas del Norte', 'Bebidas del Norte S.L.');
INSERT INTO public.proveedores VALUES ('A87654321', 'Cafés Molina', 'Cafés Molina S.A.');


--
-- Data for Name: publicidad; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: rapidoshorario; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: reservas; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.reservas VALUES (1, '2026-12-31', '21:00:00', 'Marta', '3', 4, 0, 0, 1, 90, '01:30:00', NULL, 'SAL', '0', '', '-1', '600111222', ' ', '', '', 1250, 0, 5, '', '2026-12-30', '');


--
-- Data for Name: reservasanulacion; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: tablahorarios; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.tablahorarios VALUES (1, 1, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2, 2, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3, 3, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (4, 4, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (5, 5, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (6, 6, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (7, 7, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (8, 8, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (9, 9, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (10, 10, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (11, 11, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (12, 12, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (13, 13, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (14, 14, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (15, 15, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (16, 16, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (17, 17, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (18, 18, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (19, 19, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (20, 20, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (21, 21, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (22, 22, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (23, 23, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (24, 24, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (25, 25, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (26, 26, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (27, 27, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (28, 28, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (29, 29, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (30, 30, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (31, 31, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (32, 32, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (33, 33, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (34, 34, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (35, 35, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (36, 36, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (37, 37, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (38, 38, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (39, 39, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (40, 40, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (41, 41, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (42, 42, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (43, 43, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (44, 44, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (45, 45, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (46, 46, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (47, 47, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (48, 48, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (49, 1, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (50, 2, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (51, 3, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (52, 4, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (53, 5, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (54, 6, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (55, 7, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (56, 8, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (57, 9, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (58, 10, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (59, 11, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (60, 12, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (61, 13, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (62, 14, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (63, 15, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (64, 16, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (65, 17, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (66, 18, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (67, 19, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (68, 20, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (69, 21, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (70, 22, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (71, 23, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (72, 24, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (73, 25, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (74, 26, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (75, 27, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (76, 28, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (77, 29, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (78, 30, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (79, 31, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (80, 32, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (81, 33, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (82, 34, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (83, 35, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (84, 36, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (85, 37, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (86, 38, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (87, 39, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (88, 40, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (89, 41, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (90, 42, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (91, 43, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (92, 44, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (93, 45, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (94, 46, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (95, 47, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (96, 48, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (97, 1, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (98, 2, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (99, 3, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (100, 4, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (101, 5, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (102, 6, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (103, 7, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (104, 8, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (105, 9, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (106, 10, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (107, 11, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (108, 12, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (109, 13, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (110, 14, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (111, 15, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (112, 16, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (113, 17, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (114, 18, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (115, 19, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (116, 20, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (117, 21, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (118, 22, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (119, 23, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (120, 24, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (121, 25, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (122, 26, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (123, 27, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (124, 28, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (125, 29, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (126, 30, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (127, 31, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (128, 32, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (129, 33, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (130, 34, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (131, 35, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (132, 36, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (133, 37, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (134, 38, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (135, 39, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (136, 40, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (137, 41, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (138, 42, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (139, 43, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (140, 44, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (141, 45, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (142, 46, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (143, 47, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (144, 48, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (145, 1, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (146, 2, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (147, 3, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (148, 4, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (149, 5, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (150, 6, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (151, 7, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (152, 8, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (153, 9, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (154, 10, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (155, 11, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (156, 12, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (157, 13, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (158, 14, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (159, 15, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (160, 16, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (161, 17, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (162, 18, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (163, 19, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (164, 20, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (165, 21, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (166, 22, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (167, 23, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (168, 24, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (169, 25, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (170, 26, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (171, 27, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (172, 28, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (173, 29, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (174, 30, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (175, 31, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (176, 32, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (177, 33, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (178, 34, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (179, 35, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (180, 36, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (181, 37, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (182, 38, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (183, 39, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (184, 40, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (185, 41, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (186, 42, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (187, 43, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (188, 44, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (189, 45, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (190, 46, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (191, 47, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (192, 48, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (193, 1, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (194, 2, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (195, 3, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (196, 4, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (197, 5, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (198, 6, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (199, 7, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (200, 8, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (201, 9, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (202, 10, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (203, 11, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (204, 12, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (205, 13, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (206, 14, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (207, 15, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (208, 16, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (209, 17, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (210, 18, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (211, 19, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (212, 20, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (213, 21, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (214, 22, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (215, 23, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (216, 24, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (217, 25, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (218, 26, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (219, 27, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (220, 28, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (221, 29, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (222, 30, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (223, 31, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (224, 32, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (225, 33, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (226, 34, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (227, 35, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (228, 36, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (229, 37, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (230, 38, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (231, 39, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (232, 40, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (233, 41, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (234, 42, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (235, 43, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (236, 44, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (237, 45, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (238, 46, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (239, 47, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (240, 48, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (241, 1, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (242, 2, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (243, 3, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (244, 4, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (245, 5, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (246, 6, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (247, 7, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (248, 8, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (249, 9, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (250, 10, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (251, 11, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (252, 12, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (253, 13, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (254, 14, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (255, 15, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (256, 16, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (257, 17, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (258, 18, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (259, 19, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (260, 20, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (261, 21, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (262, 22, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (263, 23, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (264, 24, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (265, 25, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (266, 26, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (267, 27, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (268, 28, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (269, 29, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (270, 30, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (271, 31, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (272, 32, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (273, 33, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (274, 34, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (275, 35, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (276, 36, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (277, 37, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (278, 38, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (279, 39, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (280, 40, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (281, 41, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (282, 42, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (283, 43, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (284, 44, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (285, 45, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (286, 46, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (287, 47, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (288, 48, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (289, 1, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (290, 2, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (291, 3, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (292, 4, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (293, 5, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (294, 6, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (295, 7, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (296, 8, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (297, 9, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (298, 10, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (299, 11, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (300, 12, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (301, 13, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (302, 14, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (303, 15, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (304, 16, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (305, 17, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (306, 18, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (307, 19, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (308, 20, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (309, 21, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (310, 22, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (311, 23, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (312, 24, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (313, 25, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (314, 26, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (315, 27, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (316, 28, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (317, 29, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (318, 30, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (319, 31, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (320, 32, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (321, 33, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (322, 34, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (323, 35, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (324, 36, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (325, 37, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (326, 38, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (327, 39, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (328, 40, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (329, 41, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (330, 42, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (331, 43, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (332, 44, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (333, 45, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (334, 46, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (335, 47, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (336, 48, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (337, 1, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (338, 2, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (339, 3, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (340, 4, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (341, 5, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (342, 6, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (343, 7, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (344, 8, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (345, 9, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (346, 10, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (347, 11, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (348, 12, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (349, 13, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (350, 14, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (351, 15, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (352, 16, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (353, 17, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (354, 18, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (355, 19, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (356, 20, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (357, 21, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (358, 22, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (359, 23, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (360, 24, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (361, 25, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (362, 26, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (363, 27, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (364, 28, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (365, 29, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (366, 30, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (367, 31, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (368, 32, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (369, 33, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (370, 34, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (371, 35, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (372, 36, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (373, 37, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (374, 38, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (375, 39, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (376, 40, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (377, 41, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (378, 42, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (379, 43, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (380, 44, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (381, 45, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (382, 46, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (383, 47, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (384, 48, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (385, 1, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (386, 2, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (387, 3, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (388, 4, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (389, 5, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (390, 6, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (391, 7, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (392, 8, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (393, 9, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (394, 10, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (395, 11, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (396, 12, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (397, 13, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (398, 14, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (399, 15, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (400, 16, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (401, 17, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (402, 18, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (403, 19, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (404, 20, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (405, 21, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (406, 22, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (407, 23, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (408, 24, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (409, 25, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (410, 26, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (411, 27, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (412, 28, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (413, 29, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (414, 30, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (415, 31, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (416, 32, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (417, 33, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (418, 34, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (419, 35, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (420, 36, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (421, 37, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (422, 38, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (423, 39, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (424, 40, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (425, 41, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (426, 42, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (427, 43, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (428, 44, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (429, 45, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (430, 46, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (431, 47, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (432, 48, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (433, 1, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (434, 2, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (435, 3, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (436, 4, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (437, 5, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (438, 6, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (439, 7, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (440, 8, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (441, 9, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (442, 10, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (443, 11, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (444, 12, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (445, 13, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (446, 14, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (447, 15, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (448, 16, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (449, 17, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (450, 18, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (451, 19, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (452, 20, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (453, 21, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (454, 22, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (455, 23, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (456, 24, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (457, 25, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (458, 26, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (459, 27, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (460, 28, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (461, 29, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (462, 30, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (463, 31, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (464, 32, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (465, 33, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (466, 34, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (467, 35, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (468, 36, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (469, 37, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (470, 38, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (471, 39, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (472, 40, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (473, 41, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (474, 42, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (475, 43, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (476, 44, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (477, 45, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (478, 46, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (479, 47, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (480, 48, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (481, 1, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (482, 2, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (483, 3, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (484, 4, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (485, 5, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (486, 6, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (487, 7, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (488, 8, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (489, 9, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (490, 10, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (491, 11, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (492, 12, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (493, 13, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (494, 14, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (495, 15, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (496, 16, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (497, 17, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (498, 18, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (499, 19, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (500, 20, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (501, 21, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (502, 22, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (503, 23, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (504, 24, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (505, 25, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (506, 26, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (507, 27, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (508, 28, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (509, 29, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (510, 30, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (511, 31, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (512, 32, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (513, 33, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (514, 34, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (515, 35, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (516, 36, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (517, 37, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (518, 38, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (519, 39, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (520, 40, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (521, 41, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (522, 42, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (523, 43, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (524, 44, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (525, 45, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (526, 46, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (527, 47, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (528, 48, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (529, 1, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (530, 2, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (531, 3, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (532, 4, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (533, 5, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (534, 6, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (535, 7, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (536, 8, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (537, 9, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (538, 10, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (539, 11, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (540, 12, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (541, 13, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (542, 14, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (543, 15, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (544, 16, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (545, 17, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (546, 18, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (547, 19, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (548, 20, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (549, 21, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (550, 22, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (551, 23, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (552, 24, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (553, 25, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (554, 26, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (555, 27, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (556, 28, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (557, 29, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (558, 30, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (559, 31, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (560, 32, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (561, 33, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (562, 34, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (563, 35, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (564, 36, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (565, 37, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (566, 38, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (567, 39, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (568, 40, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (569, 41, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (570, 42, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (571, 43, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (572, 44, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (573, 45, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (574, 46, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (575, 47, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (576, 48, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (577, 1, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (578, 2, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (579, 3, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (580, 4, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (581, 5, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (582, 6, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (583, 7, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (584, 8, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (585, 9, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (586, 10, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (587, 11, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (588, 12, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (589, 13, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (590, 14, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (591, 15, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (592, 16, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (593, 17, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (594, 18, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (595, 19, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (596, 20, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (597, 21, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (598, 22, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (599, 23, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (600, 24, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (601, 25, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (602, 26, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (603, 27, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (604, 28, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (605, 29, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (606, 30, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (607, 31, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (608, 32, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (609, 33, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (610, 34, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (611, 35, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (612, 36, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (613, 37, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (614, 38, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (615, 39, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (616, 40, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (617, 41, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (618, 42, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (619, 43, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (620, 44, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (621, 45, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (622, 46, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (623, 47, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (624, 48, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (625, 1, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (626, 2, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (627, 3, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (628, 4, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (629, 5, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (630, 6, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (631, 7, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (632, 8, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (633, 9, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (634, 10, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (635, 11, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (636, 12, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (637, 13, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (638, 14, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (639, 15, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (640, 16, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (641, 17, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (642, 18, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (643, 19, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (644, 20, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (645, 21, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (646, 22, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (647, 23, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (648, 24, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (649, 25, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (650, 26, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (651, 27, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (652, 28, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (653, 29, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (654, 30, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (655, 31, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (656, 32, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (657, 33, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (658, 34, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (659, 35, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (660, 36, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (661, 37, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (662, 38, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (663, 39, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (664, 40, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (665, 41, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (666, 42, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (667, 43, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (668, 44, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (669, 45, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (670, 46, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (671, 47, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (672, 48, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (673, 1, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (674, 2, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (675, 3, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (676, 4, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (677, 5, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (678, 6, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (679, 7, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (680, 8, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (681, 9, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (682, 10, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (683, 11, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (684, 12, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (685, 13, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (686, 14, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (687, 15, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (688, 16, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (689, 17, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (690, 18, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (691, 19, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (692, 20, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (693, 21, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (694, 22, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (695, 23, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (696, 24, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (697, 25, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (698, 26, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (699, 27, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (700, 28, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (701, 29, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (702, 30, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (703, 31, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (704, 32, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (705, 33, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (706, 34, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (707, 35, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (708, 36, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (709, 37, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (710, 38, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (711, 39, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (712, 40, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (713, 41, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (714, 42, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (715, 43, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (716, 44, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (717, 45, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (718, 46, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (719, 47, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (720, 48, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (721, 1, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (722, 2, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (723, 3, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (724, 4, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (725, 5, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (726, 6, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (727, 7, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (728, 8, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (729, 9, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (730, 10, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (731, 11, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (732, 12, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (733, 13, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (734, 14, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (735, 15, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (736, 16, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (737, 17, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (738, 18, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (739, 19, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (740, 20, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (741, 21, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (742, 22, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (743, 23, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (744, 24, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (745, 25, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (746, 26, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (747, 27, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (748, 28, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (749, 29, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (750, 30, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (751, 31, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (752, 32, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (753, 33, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (754, 34, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (755, 35, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (756, 36, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (757, 37, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (758, 38, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (759, 39, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (760, 40, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (761, 41, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (762, 42, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (763, 43, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (764, 44, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (765, 45, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (766, 46, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (767, 47, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (768, 48, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (769, 1, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (770, 2, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (771, 3, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (772, 4, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (773, 5, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (774, 6, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (775, 7, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (776, 8, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (777, 9, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (778, 10, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (779, 11, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (780, 12, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (781, 13, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (782, 14, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (783, 15, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (784, 16, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (785, 17, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (786, 18, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (787, 19, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (788, 20, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (789, 21, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (790, 22, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (791, 23, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (792, 24, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (793, 25, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (794, 26, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (795, 27, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (796, 28, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (797, 29, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (798, 30, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (799, 31, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (800, 32, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (801, 33, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (802, 34, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (803, 35, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (804, 36, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (805, 37, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (806, 38, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (807, 39, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (808, 40, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (809, 41, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (810, 42, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (811, 43, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (812, 44, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (813, 45, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (814, 46, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (815, 47, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (816, 48, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (817, 1, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (818, 2, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (819, 3, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (820, 4, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (821, 5, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (822, 6, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (823, 7, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (824, 8, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (825, 9, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (826, 10, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (827, 11, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (828, 12, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (829, 13, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (830, 14, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (831, 15, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (832, 16, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (833, 17, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (834, 18, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (835, 19, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (836, 20, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (837, 21, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (838, 22, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (839, 23, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (840, 24, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (841, 25, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (842, 26, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (843, 27, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (844, 28, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (845, 29, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (846, 30, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (847, 31, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (848, 32, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (849, 33, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (850, 34, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (851, 35, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (852, 36, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (853, 37, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (854, 38, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (855, 39, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (856, 40, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (857, 41, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (858, 42, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (859, 43, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (860, 44, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (861, 45, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (862, 46, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (863, 47, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (864, 48, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (865, 1, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (866, 2, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (867, 3, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (868, 4, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (869, 5, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (870, 6, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (871, 7, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (872, 8, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (873, 9, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (874, 10, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (875, 11, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (876, 12, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (877, 13, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (878, 14, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (879, 15, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (880, 16, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (881, 17, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (882, 18, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (883, 19, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (884, 20, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (885, 21, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (886, 22, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (887, 23, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (888, 24, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (889, 25, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (890, 26, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (891, 27, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (892, 28, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (893, 29, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (894, 30, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (895, 31, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (896, 32, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (897, 33, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (898, 34, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (899, 35, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (900, 36, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (901, 37, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (902, 38, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (903, 39, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (904, 40, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (905, 41, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (906, 42, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (907, 43, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (908, 44, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (909, 45, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (910, 46, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (911, 47, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (912, 48, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (913, 1, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (914, 2, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (915, 3, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (916, 4, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (917, 5, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (918, 6, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (919, 7, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (920, 8, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (921, 9, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (922, 10, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (923, 11, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (924, 12, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (925, 13, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (926, 14, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (927, 15, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (928, 16, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (929, 17, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (930, 18, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (931, 19, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (932, 20, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (933, 21, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (934, 22, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (935, 23, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (936, 24, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (937, 25, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (938, 26, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (939, 27, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (940, 28, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (941, 29, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (942, 30, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (943, 31, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (944, 32, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (945, 33, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (946, 34, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (947, 35, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (948, 36, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (949, 37, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (950, 38, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (951, 39, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (952, 40, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (953, 41, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (954, 42, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (955, 43, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (956, 44, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (957, 45, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (958, 46, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (959, 47, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (960, 48, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (961, 1, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (962, 2, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (963, 3, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (964, 4, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (965, 5, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (966, 6, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (967, 7, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (968, 8, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (969, 9, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (970, 10, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (971, 11, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (972, 12, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (973, 13, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (974, 14, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (975, 15, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (976, 16, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (977, 17, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (978, 18, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (979, 19, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (980, 20, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (981, 21, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (982, 22, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (983, 23, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (984, 24, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (985, 25, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (986, 26, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (987, 27, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (988, 28, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (989, 29, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (990, 30, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (991, 31, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (992, 32, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (993, 33, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (994, 34, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (995, 35, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (996, 36, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (997, 37, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (998, 38, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (999, 39, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1000, 40, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1001, 41, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1002, 42, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1003, 43, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1004, 44, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1005, 45, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1006, 46, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1007, 47, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1008, 48, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1009, 1, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1010, 2, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1011, 3, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1012, 4, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1013, 5, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1014, 6, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1015, 7, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1016, 8, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1017, 9, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1018, 10, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1019, 11, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1020, 12, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1021, 13, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1022, 14, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1023, 15, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1024, 16, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1025, 17, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1026, 18, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1027, 19, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1028, 20, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1029, 21, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1030, 22, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1031, 23, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1032, 24, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1033, 25, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1034, 26, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1035, 27, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1036, 28, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1037, 29, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1038, 30, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1039, 31, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1040, 32, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1041, 33, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1042, 34, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1043, 35, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1044, 36, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1045, 37, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1046, 38, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1047, 39, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1048, 40, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1049, 41, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1050, 42, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1051, 43, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1052, 44, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1053, 45, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1054, 46, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1055, 47, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1056, 48, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1057, 1, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1058, 2, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1059, 3, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1060, 4, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1061, 5, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1062, 6, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1063, 7, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1064, 8, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1065, 9, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1066, 10, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1067, 11, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1068, 12, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1069, 13, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1070, 14, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1071, 15, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1072, 16, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1073, 17, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1074, 18, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1075, 19, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1076, 20, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1077, 21, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1078, 22, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1079, 23, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1080, 24, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1081, 25, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1082, 26, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1083, 27, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1084, 28, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1085, 29, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1086, 30, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1087, 31, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1088, 32, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1089, 33, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1090, 34, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1091, 35, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1092, 36, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1093, 37, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1094, 38, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1095, 39, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1096, 40, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1097, 41, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1098, 42, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1099, 43, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1100, 44, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1101, 45, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1102, 46, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1103, 47, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1104, 48, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1105, 1, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1106, 2, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1107, 3, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1108, 4, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1109, 5, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1110, 6, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1111, 7, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1112, 8, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1113, 9, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1114, 10, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1115, 11, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1116, 12, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1117, 13, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1118, 14, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1119, 15, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1120, 16, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1121, 17, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1122, 18, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1123, 19, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1124, 20, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1125, 21, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1126, 22, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1127, 23, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1128, 24, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1129, 25, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1130, 26, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1131, 27, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1132, 28, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1133, 29, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1134, 30, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1135, 31, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1136, 32, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1137, 33, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1138, 34, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1139, 35, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1140, 36, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1141, 37, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1142, 38, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1143, 39, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1144, 40, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1145, 41, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1146, 42, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1147, 43, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1148, 44, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1149, 45, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1150, 46, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1151, 47, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1152, 48, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1153, 1, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1154, 2, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1155, 3, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1156, 4, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1157, 5, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1158, 6, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1159, 7, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1160, 8, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1161, 9, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1162, 10, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1163, 11, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1164, 12, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1165, 13, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1166, 14, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1167, 15, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1168, 16, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1169, 17, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1170, 18, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1171, 19, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1172, 20, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1173, 21, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1174, 22, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1175, 23, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1176, 24, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1177, 25, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1178, 26, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1179, 27, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1180, 28, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1181, 29, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1182, 30, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1183, 31, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1184, 32, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1185, 33, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1186, 34, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1187, 35, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1188, 36, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1189, 37, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1190, 38, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1191, 39, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1192, 40, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1193, 41, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1194, 42, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1195, 43, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1196, 44, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1197, 45, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1198, 46, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1199, 47, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1200, 48, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1201, 1, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1202, 2, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1203, 3, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1204, 4, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1205, 5, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1206, 6, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1207, 7, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1208, 8, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1209, 9, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1210, 10, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1211, 11, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1212, 12, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1213, 13, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1214, 14, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1215, 15, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1216, 16, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1217, 17, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1218, 18, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1219, 19, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1220, 20, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1221, 21, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1222, 22, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1223, 23, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1224, 24, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1225, 25, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1226, 26, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1227, 27, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1228, 28, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1229, 29, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1230, 30, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1231, 31, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1232, 32, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1233, 33, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1234, 34, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1235, 35, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1236, 36, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1237, 37, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1238, 38, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1239, 39, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1240, 40, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1241, 41, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1242, 42, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1243, 43, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1244, 44, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1245, 45, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1246, 46, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1247, 47, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1248, 48, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1249, 1, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1250, 2, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1251, 3, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1252, 4, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1253, 5, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1254, 6, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1255, 7, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1256, 8, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1257, 9, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1258, 10, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1259, 11, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1260, 12, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1261, 13, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1262, 14, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1263, 15, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1264, 16, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1265, 17, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1266, 18, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1267, 19, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1268, 20, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1269, 21, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1270, 22, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1271, 23, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1272, 24, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1273, 25, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1274, 26, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1275, 27, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1276, 28, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1277, 29, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1278, 30, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1279, 31, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1280, 32, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1281, 33, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1282, 34, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1283, 35, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1284, 36, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1285, 37, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1286, 38, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1287, 39, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1288, 40, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1289, 41, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1290, 42, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1291, 43, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1292, 44, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1293, 45, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1294, 46, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1295, 47, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1296, 48, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1297, 1, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1298, 2, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1299, 3, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1300, 4, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1301, 5, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1302, 6, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1303, 7, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1304, 8, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1305, 9, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1306, 10, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1307, 11, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1308, 12, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1309, 13, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1310, 14, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1311, 15, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1312, 16, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1313, 17, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1314, 18, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1315, 19, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1316, 20, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1317, 21, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1318, 22, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1319, 23, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1320, 24, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1321, 25, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1322, 26, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1323, 27, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1324, 28, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1325, 29, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1326, 30, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1327, 31, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1328, 32, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1329, 33, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1330, 34, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1331, 35, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1332, 36, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1333, 37, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1334, 38, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1335, 39, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1336, 40, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1337, 41, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1338, 42, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1339, 43, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1340, 44, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1341, 45, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1342, 46, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1343, 47, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1344, 48, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1345, 1, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1346, 2, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1347, 3, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1348, 4, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1349, 5, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1350, 6, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1351, 7, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1352, 8, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1353, 9, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1354, 10, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1355, 11, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1356, 12, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1357, 13, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1358, 14, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1359, 15, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1360, 16, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1361, 17, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1362, 18, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1363, 19, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1364, 20, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1365, 21, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1366, 22, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1367, 23, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1368, 24, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1369, 25, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1370, 26, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1371, 27, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1372, 28, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1373, 29, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1374, 30, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1375, 31, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1376, 32, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1377, 33, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1378, 34, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1379, 35, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1380, 36, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1381, 37, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1382, 38, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1383, 39, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1384, 40, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1385, 41, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1386, 42, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1387, 43, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1388, 44, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1389, 45, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1390, 46, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1391, 47, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1392, 48, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1393, 1, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1394, 2, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1395, 3, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1396, 4, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1397, 5, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1398, 6, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1399, 7, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1400, 8, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1401, 9, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1402, 10, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1403, 11, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1404, 12, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1405, 13, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1406, 14, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1407, 15, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1408, 16, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1409, 17, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1410, 18, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1411, 19, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1412, 20, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1413, 21, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1414, 22, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1415, 23, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1416, 24, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1417, 25, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1418, 26, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1419, 27, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1420, 28, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1421, 29, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1422, 30, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1423, 31, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1424, 32, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1425, 33, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1426, 34, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1427, 35, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1428, 36, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1429, 37, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1430, 38, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1431, 39, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1432, 40, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1433, 41, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1434, 42, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1435, 43, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1436, 44, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1437, 45, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1438, 46, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1439, 47, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1440, 48, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1441, 1, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1442, 2, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1443, 3, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1444, 4, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1445, 5, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1446, 6, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1447, 7, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1448, 8, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1449, 9, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1450, 10, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1451, 11, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1452, 12, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1453, 13, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1454, 14, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1455, 15, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1456, 16, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1457, 17, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1458, 18, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1459, 19, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1460, 20, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1461, 21, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1462, 22, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1463, 23, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1464, 24, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1465, 25, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1466, 26, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1467, 27, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1468, 28, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1469, 29, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1470, 30, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1471, 31, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1472, 32, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1473, 33, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1474, 34, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1475, 35, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1476, 36, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1477, 37, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1478, 38, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1479, 39, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1480, 40, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1481, 41, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1482, 42, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1483, 43, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1484, 44, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1485, 45, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1486, 46, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1487, 47, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1488, 48, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1489, 1, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1490, 2, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1491, 3, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1492, 4, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1493, 5, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1494, 6, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1495, 7, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1496, 8, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1497, 9, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1498, 10, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1499, 11, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1500, 12, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1501, 13, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1502, 14, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1503, 15, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1504, 16, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1505, 17, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1506, 18, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1507, 19, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1508, 20, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1509, 21, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1510, 22, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1511, 23, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1512, 24, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1513, 25, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1514, 26, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1515, 27, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1516, 28, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1517, 29, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1518, 30, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1519, 31, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1520, 32, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1521, 33, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1522, 34, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1523, 35, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1524, 36, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1525, 37, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1526, 38, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1527, 39, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1528, 40, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1529, 41, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1530, 42, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1531, 43, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1532, 44, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1533, 45, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1534, 46, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1535, 47, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1536, 48, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1537, 1, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1538, 2, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1539, 3, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1540, 4, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1541, 5, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1542, 6, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1543, 7, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1544, 8, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1545, 9, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1546, 10, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1547, 11, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1548, 12, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1549, 13, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1550, 14, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1551, 15, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1552, 16, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1553, 17, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1554, 18, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1555, 19, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1556, 20, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1557, 21, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1558, 22, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1559, 23, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1560, 24, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1561, 25, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1562, 26, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1563, 27, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1564, 28, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1565, 29, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1566, 30, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1567, 31, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1568, 32, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1569, 33, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1570, 34, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1571, 35, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1572, 36, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1573, 37, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1574, 38, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1575, 39, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1576, 40, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1577, 41, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1578, 42, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1579, 43, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1580, 44, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1581, 45, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1582, 46, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1583, 47, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1584, 48, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1585, 1, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1586, 2, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1587, 3, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1588, 4, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1589, 5, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1590, 6, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1591, 7, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1592, 8, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1593, 9, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1594, 10, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1595, 11, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1596, 12, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1597, 13, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1598, 14, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1599, 15, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1600, 16, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1601, 17, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1602, 18, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1603, 19, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1604, 20, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1605, 21, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1606, 22, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1607, 23, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1608, 24, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1609, 25, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1610, 26, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1611, 27, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1612, 28, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1613, 29, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1614, 30, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1615, 31, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1616, 32, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1617, 33, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1618, 34, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1619, 35, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1620, 36, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1621, 37, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1622, 38, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1623, 39, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1624, 40, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1625, 41, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1626, 42, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1627, 43, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1628, 44, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1629, 45, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1630, 46, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1631, 47, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1632, 48, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1633, 1, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1634, 2, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1635, 3, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1636, 4, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1637, 5, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1638, 6, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1639, 7, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1640, 8, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1641, 9, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1642, 10, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1643, 11, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1644, 12, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1645, 13, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1646, 14, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1647, 15, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1648, 16, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1649, 17, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1650, 18, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1651, 19, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1652, 20, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1653, 21, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1654, 22, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1655, 23, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1656, 24, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1657, 25, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1658, 26, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1659, 27, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1660, 28, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1661, 29, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1662, 30, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1663, 31, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1664, 32, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1665, 33, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1666, 34, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1667, 35, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1668, 36, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1669, 37, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1670, 38, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1671, 39, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1672, 40, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1673, 41, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1674, 42, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1675, 43, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1676, 44, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1677, 45, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1678, 46, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1679, 47, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1680, 48, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1681, 1, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1682, 2, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1683, 3, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1684, 4, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1685, 5, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1686, 6, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1687, 7, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1688, 8, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1689, 9, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1690, 10, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1691, 11, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1692, 12, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1693, 13, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1694, 14, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1695, 15, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1696, 16, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1697, 17, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1698, 18, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1699, 19, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1700, 20, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1701, 21, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1702, 22, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1703, 23, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1704, 24, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1705, 25, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1706, 26, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1707, 27, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1708, 28, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1709, 29, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1710, 30, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1711, 31, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1712, 32, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1713, 33, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1714, 34, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1715, 35, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1716, 36, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1717, 37, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1718, 38, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1719, 39, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1720, 40, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1721, 41, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1722, 42, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1723, 43, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1724, 44, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1725, 45, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1726, 46, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1727, 47, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1728, 48, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1729, 1, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1730, 2, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1731, 3, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1732, 4, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1733, 5, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1734, 6, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1735, 7, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1736, 8, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1737, 9, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1738, 10, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1739, 11, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1740, 12, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1741, 13, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1742, 14, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1743, 15, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1744, 16, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1745, 17, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1746, 18, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1747, 19, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1748, 20, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1749, 21, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1750, 22, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1751, 23, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1752, 24, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1753, 25, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1754, 26, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1755, 27, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1756, 28, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1757, 29, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1758, 30, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1759, 31, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1760, 32, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1761, 33, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1762, 34, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1763, 35, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1764, 36, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1765, 37, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1766, 38, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1767, 39, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1768, 40, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1769, 41, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1770, 42, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1771, 43, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1772, 44, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1773, 45, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1774, 46, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1775, 47, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1776, 48, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1777, 1, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1778, 2, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1779, 3, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1780, 4, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1781, 5, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1782, 6, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1783, 7, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1784, 8, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1785, 9, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1786, 10, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1787, 11, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1788, 12, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1789, 13, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1790, 14, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1791, 15, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1792, 16, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1793, 17, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1794, 18, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1795, 19, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1796, 20, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1797, 21, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1798, 22, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1799, 23, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1800, 24, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1801, 25, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1802, 26, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1803, 27, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1804, 28, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1805, 29, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1806, 30, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1807, 31, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1808, 32, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1809, 33, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1810, 34, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1811, 35, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1812, 36, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1813, 37, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1814, 38, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1815, 39, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1816, 40, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1817, 41, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1818, 42, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1819, 43, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1820, 44, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1821, 45, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1822, 46, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1823, 47, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1824, 48, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1825, 1, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1826, 2, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1827, 3, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1828, 4, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1829, 5, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1830, 6, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1831, 7, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1832, 8, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1833, 9, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1834, 10, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1835, 11, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1836, 12, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1837, 13, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1838, 14, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1839, 15, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1840, 16, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1841, 17, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1842, 18, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1843, 19, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1844, 20, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1845, 21, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1846, 22, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1847, 23, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1848, 24, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1849, 25, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1850, 26, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1851, 27, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1852, 28, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1853, 29, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1854, 30, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1855, 31, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1856, 32, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1857, 33, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1858, 34, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1859, 35, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1860, 36, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1861, 37, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1862, 38, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1863, 39, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1864, 40, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1865, 41, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1866, 42, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1867, 43, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1868, 44, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1869, 45, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1870, 46, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1871, 47, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1872, 48, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1873, 1, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1874, 2, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1875, 3, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1876, 4, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1877, 5, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1878, 6, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1879, 7, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1880, 8, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1881, 9, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1882, 10, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1883, 11, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1884, 12, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1885, 13, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1886, 14, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1887, 15, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1888, 16, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1889, 17, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1890, 18, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1891, 19, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1892, 20, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1893, 21, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1894, 22, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1895, 23, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1896, 24, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1897, 25, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1898, 26, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1899, 27, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1900, 28, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1901, 29, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1902, 30, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1903, 31, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1904, 32, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1905, 33, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1906, 34, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1907, 35, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1908, 36, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1909, 37, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1910, 38, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1911, 39, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1912, 40, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1913, 41, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1914, 42, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1915, 43, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1916, 44, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1917, 45, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1918, 46, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1919, 47, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1920, 48, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1921, 1, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1922, 2, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1923, 3, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1924, 4, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1925, 5, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1926, 6, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1927, 7, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1928, 8, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1929, 9, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1930, 10, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1931, 11, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1932, 12, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1933, 13, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1934, 14, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1935, 15, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1936, 16, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1937, 17, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1938, 18, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1939, 19, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1940, 20, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1941, 21, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1942, 22, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1943, 23, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1944, 24, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1945, 25, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1946, 26, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1947, 27, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1948, 28, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1949, 29, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1950, 30, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1951, 31, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1952, 32, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1953, 33, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1954, 34, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1955, 35, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1956, 36, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1957, 37, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1958, 38, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1959, 39, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1960, 40, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1961, 41, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1962, 42, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1963, 43, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1964, 44, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1965, 45, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1966, 46, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1967, 47, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1968, 48, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1969, 1, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1970, 2, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1971, 3, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1972, 4, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1973, 5, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1974, 6, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1975, 7, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1976, 8, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1977, 9, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1978, 10, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1979, 11, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1980, 12, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1981, 13, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1982, 14, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1983, 15, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1984, 16, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1985, 17, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1986, 18, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1987, 19, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1988, 20, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1989, 21, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1990, 22, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1991, 23, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1992, 24, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1993, 25, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1994, 26, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1995, 27, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1996, 28, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1997, 29, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1998, 30, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (1999, 31, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2000, 32, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2001, 33, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2002, 34, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2003, 35, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2004, 36, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2005, 37, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2006, 38, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2007, 39, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2008, 40, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2009, 41, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2010, 42, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2011, 43, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2012, 44, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2013, 45, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2014, 46, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2015, 47, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2016, 48, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2017, 1, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2018, 2, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2019, 3, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2020, 4, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2021, 5, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2022, 6, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2023, 7, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2024, 8, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2025, 9, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2026, 10, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2027, 11, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2028, 12, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2029, 13, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2030, 14, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2031, 15, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2032, 16, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2033, 17, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2034, 18, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2035, 19, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2036, 20, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2037, 21, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2038, 22, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2039, 23, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2040, 24, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2041, 25, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2042, 26, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2043, 27, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2044, 28, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2045, 29, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2046, 30, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2047, 31, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2048, 32, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2049, 33, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2050, 34, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2051, 35, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2052, 36, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2053, 37, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2054, 38, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2055, 39, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2056, 40, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2057, 41, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2058, 42, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2059, 43, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2060, 44, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2061, 45, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2062, 46, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2063, 47, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2064, 48, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2065, 1, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2066, 2, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2067, 3, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2068, 4, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2069, 5, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2070, 6, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2071, 7, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2072, 8, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2073, 9, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2074, 10, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2075, 11, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2076, 12, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2077, 13, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2078, 14, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2079, 15, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2080, 16, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2081, 17, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2082, 18, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2083, 19, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2084, 20, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2085, 21, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2086, 22, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2087, 23, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2088, 24, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2089, 25, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2090, 26, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2091, 27, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2092, 28, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2093, 29, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2094, 30, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2095, 31, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2096, 32, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2097, 33, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2098, 34, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2099, 35, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2100, 36, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2101, 37, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2102, 38, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2103, 39, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2104, 40, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2105, 41, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2106, 42, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2107, 43, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2108, 44, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2109, 45, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2110, 46, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2111, 47, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2112, 48, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2113, 1, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2114, 2, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2115, 3, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2116, 4, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2117, 5, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2118, 6, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2119, 7, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2120, 8, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2121, 9, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2122, 10, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2123, 11, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2124, 12, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2125, 13, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2126, 14, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2127, 15, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2128, 16, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2129, 17, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2130, 18, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2131, 19, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2132, 20, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2133, 21, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2134, 22, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2135, 23, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2136, 24, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2137, 25, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2138, 26, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2139, 27, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2140, 28, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2141, 29, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2142, 30, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2143, 31, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2144, 32, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2145, 33, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2146, 34, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2147, 35, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2148, 36, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2149, 37, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2150, 38, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2151, 39, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2152, 40, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2153, 41, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2154, 42, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2155, 43, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2156, 44, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2157, 45, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2158, 46, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2159, 47, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2160, 48, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2161, 1, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2162, 2, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2163, 3, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2164, 4, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2165, 5, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2166, 6, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2167, 7, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2168, 8, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2169, 9, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2170, 10, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2171, 11, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2172, 12, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2173, 13, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2174, 14, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2175, 15, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2176, 16, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2177, 17, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2178, 18, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2179, 19, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2180, 20, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2181, 21, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2182, 22, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2183, 23, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2184, 24, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2185, 25, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2186, 26, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2187, 27, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2188, 28, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2189, 29, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2190, 30, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2191, 31, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2192, 32, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2193, 33, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2194, 34, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2195, 35, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2196, 36, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2197, 37, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2198, 38, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2199, 39, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2200, 40, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2201, 41, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2202, 42, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2203, 43, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2204, 44, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2205, 45, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2206, 46, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2207, 47, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2208, 48, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2209, 1, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2210, 2, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2211, 3, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2212, 4, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2213, 5, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2214, 6, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2215, 7, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2216, 8, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2217, 9, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2218, 10, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2219, 11, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2220, 12, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2221, 13, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2222, 14, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2223, 15, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2224, 16, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2225, 17, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2226, 18, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2227, 19, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2228, 20, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2229, 21, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2230, 22, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2231, 23, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2232, 24, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2233, 25, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2234, 26, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2235, 27, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2236, 28, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2237, 29, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2238, 30, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2239, 31, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2240, 32, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2241, 33, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2242, 34, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2243, 35, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2244, 36, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2245, 37, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2246, 38, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2247, 39, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2248, 40, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2249, 41, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2250, 42, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2251, 43, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2252, 44, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2253, 45, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2254, 46, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2255, 47, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2256, 48, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2257, 1, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2258, 2, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2259, 3, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2260, 4, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2261, 5, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2262, 6, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2263, 7, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2264, 8, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2265, 9, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2266, 10, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2267, 11, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2268, 12, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2269, 13, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2270, 14, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2271, 15, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2272, 16, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2273, 17, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2274, 18, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2275, 19, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2276, 20, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2277, 21, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2278, 22, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2279, 23, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2280, 24, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2281, 25, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2282, 26, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2283, 27, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2284, 28, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2285, 29, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2286, 30, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2287, 31, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2288, 32, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2289, 33, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2290, 34, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2291, 35, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2292, 36, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2293, 37, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2294, 38, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2295, 39, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2296, 40, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2297, 41, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2298, 42, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2299, 43, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2300, 44, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2301, 45, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2302, 46, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2303, 47, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2304, 48, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2305, 1, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2306, 2, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2307, 3, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2308, 4, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2309, 5, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2310, 6, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2311, 7, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2312, 8, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2313, 9, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2314, 10, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2315, 11, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2316, 12, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2317, 13, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2318, 14, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2319, 15, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2320, 16, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2321, 17, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2322, 18, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2323, 19, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2324, 20, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2325, 21, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2326, 22, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2327, 23, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2328, 24, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2329, 25, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2330, 26, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2331, 27, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2332, 28, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2333, 29, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2334, 30, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2335, 31, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2336, 32, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2337, 33, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2338, 34, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2339, 35, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2340, 36, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2341, 37, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2342, 38, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2343, 39, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2344, 40, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2345, 41, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2346, 42, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2347, 43, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2348, 44, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2349, 45, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2350, 46, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2351, 47, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2352, 48, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2353, 1, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2354, 2, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2355, 3, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2356, 4, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2357, 5, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2358, 6, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2359, 7, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2360, 8, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2361, 9, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2362, 10, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2363, 11, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2364, 12, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2365, 13, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2366, 14, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2367, 15, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2368, 16, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2369, 17, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2370, 18, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2371, 19, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2372, 20, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2373, 21, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2374, 22, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2375, 23, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2376, 24, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2377, 25, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2378, 26, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2379, 27, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2380, 28, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2381, 29, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2382, 30, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2383, 31, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2384, 32, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2385, 33, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2386, 34, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2387, 35, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2388, 36, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2389, 37, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2390, 38, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2391, 39, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2392, 40, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2393, 41, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2394, 42, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2395, 43, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2396, 44, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2397, 45, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2398, 46, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2399, 47, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2400, 48, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2401, 1, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2402, 2, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2403, 3, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2404, 4, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2405, 5, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2406, 6, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2407, 7, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2408, 8, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2409, 9, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2410, 10, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2411, 11, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2412, 12, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2413, 13, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2414, 14, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2415, 15, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2416, 16, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2417, 17, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2418, 18, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2419, 19, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2420, 20, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2421, 21, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2422, 22, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2423, 23, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2424, 24, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2425, 25, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2426, 26, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2427, 27, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2428, 28, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2429, 29, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2430, 30, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2431, 31, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2432, 32, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2433, 33, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2434, 34, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2435, 35, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2436, 36, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2437, 37, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2438, 38, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2439, 39, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2440, 40, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2441, 41, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2442, 42, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2443, 43, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2444, 44, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2445, 45, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2446, 46, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2447, 47, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2448, 48, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2449, 1, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2450, 2, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2451, 3, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2452, 4, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2453, 5, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2454, 6, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2455, 7, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2456, 8, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2457, 9, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2458, 10, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2459, 11, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2460, 12, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2461, 13, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2462, 14, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2463, 15, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2464, 16, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2465, 17, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2466, 18, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2467, 19, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2468, 20, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2469, 21, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2470, 22, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2471, 23, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2472, 24, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2473, 25, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2474, 26, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2475, 27, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2476, 28, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2477, 29, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2478, 30, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2479, 31, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2480, 32, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2481, 33, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2482, 34, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2483, 35, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2484, 36, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2485, 37, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2486, 38, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2487, 39, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2488, 40, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2489, 41, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2490, 42, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2491, 43, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2492, 44, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2493, 45, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2494, 46, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2495, 47, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2496, 48, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2497, 1, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2498, 2, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2499, 3, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2500, 4, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2501, 5, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2502, 6, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2503, 7, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2504, 8, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2505, 9, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2506, 10, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2507, 11, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2508, 12, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2509, 13, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2510, 14, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2511, 15, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2512, 16, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2513, 17, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2514, 18, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2515, 19, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2516, 20, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2517, 21, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2518, 22, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2519, 23, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2520, 24, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2521, 25, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2522, 26, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2523, 27, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2524, 28, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2525, 29, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2526, 30, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2527, 31, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2528, 32, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2529, 33, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2530, 34, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2531, 35, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2532, 36, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2533, 37, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2534, 38, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2535, 39, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2536, 40, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2537, 41, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2538, 42, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2539, 43, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2540, 44, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2541, 45, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2542, 46, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2543, 47, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2544, 48, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2545, 1, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2546, 2, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2547, 3, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2548, 4, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2549, 5, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2550, 6, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2551, 7, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2552, 8, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2553, 9, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2554, 10, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2555, 11, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2556, 12, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2557, 13, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2558, 14, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2559, 15, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2560, 16, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2561, 17, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2562, 18, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2563, 19, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2564, 20, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2565, 21, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2566, 22, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2567, 23, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2568, 24, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2569, 25, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2570, 26, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2571, 27, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2572, 28, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2573, 29, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2574, 30, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2575, 31, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2576, 32, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2577, 33, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2578, 34, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2579, 35, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2580, 36, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2581, 37, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2582, 38, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2583, 39, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2584, 40, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2585, 41, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2586, 42, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2587, 43, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2588, 44, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2589, 45, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2590, 46, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2591, 47, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2592, 48, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2593, 1, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2594, 2, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2595, 3, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2596, 4, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2597, 5, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2598, 6, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2599, 7, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2600, 8, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2601, 9, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2602, 10, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2603, 11, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2604, 12, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2605, 13, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2606, 14, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2607, 15, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2608, 16, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2609, 17, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2610, 18, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2611, 19, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2612, 20, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2613, 21, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2614, 22, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2615, 23, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2616, 24, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2617, 25, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2618, 26, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2619, 27, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2620, 28, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2621, 29, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2622, 30, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2623, 31, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2624, 32, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2625, 33, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2626, 34, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2627, 35, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2628, 36, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2629, 37, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2630, 38, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2631, 39, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2632, 40, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2633, 41, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2634, 42, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2635, 43, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2636, 44, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2637, 45, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2638, 46, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2639, 47, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2640, 48, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2641, 1, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2642, 2, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2643, 3, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2644, 4, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2645, 5, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2646, 6, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2647, 7, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2648, 8, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2649, 9, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2650, 10, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2651, 11, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2652, 12, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2653, 13, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2654, 14, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2655, 15, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2656, 16, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2657, 17, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2658, 18, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2659, 19, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2660, 20, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2661, 21, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2662, 22, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2663, 23, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2664, 24, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2665, 25, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2666, 26, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2667, 27, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2668, 28, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2669, 29, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2670, 30, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2671, 31, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2672, 32, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2673, 33, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2674, 34, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2675, 35, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2676, 36, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2677, 37, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2678, 38, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2679, 39, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2680, 40, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2681, 41, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2682, 42, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2683, 43, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2684, 44, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2685, 45, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2686, 46, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2687, 47, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2688, 48, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2689, 1, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2690, 2, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2691, 3, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2692, 4, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2693, 5, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2694, 6, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2695, 7, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2696, 8, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2697, 9, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2698, 10, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2699, 11, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2700, 12, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2701, 13, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2702, 14, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2703, 15, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2704, 16, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2705, 17, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2706, 18, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2707, 19, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2708, 20, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2709, 21, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2710, 22, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2711, 23, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2712, 24, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2713, 25, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2714, 26, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2715, 27, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2716, 28, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2717, 29, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2718, 30, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2719, 31, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2720, 32, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2721, 33, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2722, 34, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2723, 35, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2724, 36, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2725, 37, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2726, 38, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2727, 39, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2728, 40, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2729, 41, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2730, 42, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2731, 43, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2732, 44, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2733, 45, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2734, 46, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2735, 47, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2736, 48, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2737, 1, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2738, 2, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2739, 3, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2740, 4, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2741, 5, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2742, 6, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2743, 7, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2744, 8, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2745, 9, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2746, 10, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2747, 11, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2748, 12, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2749, 13, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2750, 14, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2751, 15, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2752, 16, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2753, 17, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2754, 18, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2755, 19, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2756, 20, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2757, 21, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2758, 22, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2759, 23, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2760, 24, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2761, 25, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2762, 26, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2763, 27, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2764, 28, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2765, 29, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2766, 30, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2767, 31, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2768, 32, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2769, 33, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2770, 34, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2771, 35, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2772, 36, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2773, 37, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2774, 38, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2775, 39, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2776, 40, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2777, 41, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2778, 42, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2779, 43, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2780, 44, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2781, 45, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2782, 46, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2783, 47, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2784, 48, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2785, 1, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2786, 2, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2787, 3, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2788, 4, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2789, 5, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2790, 6, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2791, 7, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2792, 8, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2793, 9, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2794, 10, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2795, 11, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2796, 12, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2797, 13, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2798, 14, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2799, 15, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2800, 16, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2801, 17, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2802, 18, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2803, 19, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2804, 20, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2805, 21, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2806, 22, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2807, 23, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2808, 24, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2809, 25, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2810, 26, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2811, 27, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2812, 28, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2813, 29, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2814, 30, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2815, 31, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2816, 32, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2817, 33, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2818, 34, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2819, 35, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2820, 36, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2821, 37, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2822, 38, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2823, 39, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2824, 40, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2825, 41, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2826, 42, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2827, 43, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2828, 44, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2829, 45, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2830, 46, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2831, 47, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2832, 48, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2833, 1, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2834, 2, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2835, 3, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2836, 4, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2837, 5, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2838, 6, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2839, 7, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2840, 8, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2841, 9, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2842, 10, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2843, 11, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2844, 12, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2845, 13, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2846, 14, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2847, 15, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2848, 16, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2849, 17, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2850, 18, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2851, 19, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2852, 20, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2853, 21, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2854, 22, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2855, 23, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2856, 24, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2857, 25, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2858, 26, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2859, 27, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2860, 28, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2861, 29, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2862, 30, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2863, 31, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2864, 32, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2865, 33, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2866, 34, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2867, 35, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2868, 36, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2869, 37, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2870, 38, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2871, 39, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2872, 40, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2873, 41, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2874, 42, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2875, 43, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2876, 44, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2877, 45, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2878, 46, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2879, 47, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2880, 48, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2881, 1, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2882, 2, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2883, 3, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2884, 4, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2885, 5, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2886, 6, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2887, 7, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2888, 8, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2889, 9, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2890, 10, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2891, 11, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2892, 12, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2893, 13, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2894, 14, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2895, 15, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2896, 16, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2897, 17, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2898, 18, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2899, 19, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2900, 20, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2901, 21, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2902, 22, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2903, 23, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2904, 24, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2905, 25, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2906, 26, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2907, 27, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2908, 28, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2909, 29, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2910, 30, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2911, 31, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2912, 32, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2913, 33, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2914, 34, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2915, 35, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2916, 36, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2917, 37, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2918, 38, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2919, 39, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2920, 40, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2921, 41, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2922, 42, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2923, 43, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2924, 44, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2925, 45, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2926, 46, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2927, 47, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2928, 48, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2929, 1, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2930, 2, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2931, 3, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2932, 4, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2933, 5, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2934, 6, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2935, 7, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2936, 8, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2937, 9, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2938, 10, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2939, 11, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2940, 12, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2941, 13, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2942, 14, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2943, 15, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2944, 16, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2945, 17, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2946, 18, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2947, 19, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2948, 20, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2949, 21, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2950, 22, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2951, 23, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2952, 24, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2953, 25, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2954, 26, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2955, 27, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2956, 28, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2957, 29, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2958, 30, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2959, 31, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2960, 32, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2961, 33, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2962, 34, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2963, 35, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2964, 36, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2965, 37, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2966, 38, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2967, 39, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2968, 40, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2969, 41, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2970, 42, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2971, 43, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2972, 44, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2973, 45, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2974, 46, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2975, 47, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2976, 48, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2977, 1, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2978, 2, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2979, 3, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2980, 4, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2981, 5, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2982, 6, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2983, 7, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2984, 8, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2985, 9, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2986, 10, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2987, 11, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2988, 12, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2989, 13, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2990, 14, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2991, 15, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2992, 16, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2993, 17, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2994, 18, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2995, 19, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2996, 20, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2997, 21, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2998, 22, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (2999, 23, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3000, 24, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3001, 25, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3002, 26, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3003, 27, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3004, 28, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3005, 29, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3006, 30, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3007, 31, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3008, 32, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3009, 33, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3010, 34, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3011, 35, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3012, 36, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3013, 37, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3014, 38, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3015, 39, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3016, 40, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3017, 41, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3018, 42, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3019, 43, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3020, 44, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3021, 45, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3022, 46, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3023, 47, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3024, 48, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3025, 1, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3026, 2, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3027, 3, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3028, 4, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3029, 5, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3030, 6, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3031, 7, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3032, 8, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3033, 9, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3034, 10, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3035, 11, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3036, 12, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3037, 13, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3038, 14, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3039, 15, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3040, 16, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3041, 17, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3042, 18, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3043, 19, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3044, 20, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3045, 21, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3046, 22, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3047, 23, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3048, 24, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3049, 25, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3050, 26, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3051, 27, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3052, 28, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3053, 29, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3054, 30, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3055, 31, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3056, 32, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3057, 33, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3058, 34, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3059, 35, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3060, 36, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3061, 37, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3062, 38, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3063, 39, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3064, 40, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3065, 41, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3066, 42, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3067, 43, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3068, 44, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3069, 45, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3070, 46, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3071, 47, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3072, 48, 1, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3073, 1, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3074, 2, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3075, 3, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3076, 4, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3077, 5, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3078, 6, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3079, 7, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3080, 8, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3081, 9, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3082, 10, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3083, 11, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3084, 12, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3085, 13, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3086, 14, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3087, 15, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3088, 16, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3089, 17, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3090, 18, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3091, 19, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3092, 20, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3093, 21, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3094, 22, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3095, 23, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3096, 24, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3097, 25, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3098, 26, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3099, 27, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3100, 28, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3101, 29, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3102, 30, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3103, 31, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3104, 32, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3105, 33, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3106, 34, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3107, 35, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3108, 36, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3109, 37, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3110, 38, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3111, 39, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3112, 40, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3113, 41, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3114, 42, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3115, 43, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3116, 44, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3117, 45, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3118, 46, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3119, 47, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3120, 48, 2, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3121, 1, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3122, 2, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3123, 3, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3124, 4, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3125, 5, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3126, 6, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3127, 7, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3128, 8, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3129, 9, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3130, 10, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3131, 11, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3132, 12, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3133, 13, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3134, 14, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3135, 15, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3136, 16, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3137, 17, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3138, 18, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3139, 19, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3140, 20, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3141, 21, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3142, 22, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3143, 23, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3144, 24, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3145, 25, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3146, 26, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3147, 27, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3148, 28, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3149, 29, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3150, 30, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3151, 31, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3152, 32, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3153, 33, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3154, 34, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3155, 35, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3156, 36, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3157, 37, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3158, 38, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3159, 39, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3160, 40, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3161, 41, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3162, 42, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3163, 43, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3164, 44, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3165, 45, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3166, 46, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3167, 47, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3168, 48, 3, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3169, 1, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3170, 2, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3171, 3, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3172, 4, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3173, 5, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3174, 6, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3175, 7, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3176, 8, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3177, 9, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3178, 10, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3179, 11, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3180, 12, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3181, 13, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3182, 14, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3183, 15, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3184, 16, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3185, 17, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3186, 18, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3187, 19, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3188, 20, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3189, 21, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3190, 22, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3191, 23, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3192, 24, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3193, 25, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3194, 26, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3195, 27, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3196, 28, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3197, 29, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3198, 30, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3199, 31, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3200, 32, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3201, 33, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3202, 34, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3203, 35, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3204, 36, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3205, 37, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3206, 38, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3207, 39, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3208, 40, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3209, 41, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3210, 42, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3211, 43, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3212, 44, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3213, 45, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3214, 46, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3215, 47, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3216, 48, 4, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3217, 1, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3218, 2, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3219, 3, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3220, 4, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3221, 5, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3222, 6, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3223, 7, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3224, 8, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3225, 9, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3226, 10, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3227, 11, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3228, 12, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3229, 13, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3230, 14, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3231, 15, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3232, 16, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3233, 17, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3234, 18, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3235, 19, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3236, 20, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3237, 21, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3238, 22, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3239, 23, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3240, 24, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3241, 25, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3242, 26, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3243, 27, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3244, 28, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3245, 29, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3246, 30, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3247, 31, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3248, 32, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3249, 33, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3250, 34, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3251, 35, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3252, 36, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3253, 37, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3254, 38, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3255, 39, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3256, 40, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3257, 41, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3258, 42, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3259, 43, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3260, 44, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3261, 45, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3262, 46, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3263, 47, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3264, 48, 5, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3265, 1, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3266, 2, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3267, 3, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3268, 4, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3269, 5, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3270, 6, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3271, 7, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3272, 8, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3273, 9, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3274, 10, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3275, 11, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3276, 12, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3277, 13, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3278, 14, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3279, 15, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3280, 16, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3281, 17, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3282, 18, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3283, 19, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3284, 20, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3285, 21, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3286, 22, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3287, 23, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3288, 24, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3289, 25, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3290, 26, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3291, 27, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3292, 28, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3293, 29, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3294, 30, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3295, 31, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3296, 32, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3297, 33, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3298, 34, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3299, 35, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3300, 36, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3301, 37, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3302, 38, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3303, 39, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3304, 40, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3305, 41, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3306, 42, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3307, 43, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3308, 44, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3309, 45, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3310, 46, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3311, 47, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3312, 48, 6, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3313, 1, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3314, 2, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3315, 3, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3316, 4, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3317, 5, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3318, 6, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3319, 7, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3320, 8, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3321, 9, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3322, 10, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3323, 11, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3324, 12, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3325, 13, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3326, 14, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3327, 15, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3328, 16, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3329, 17, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3330, 18, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3331, 19, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3332, 20, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3333, 21, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3334, 22, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3335, 23, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3336, 24, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3337, 25, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3338, 26, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3339, 27, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3340, 28, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3341, 29, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3342, 30, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3343, 31, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3344, 32, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3345, 33, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3346, 34, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3347, 35, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3348, 36, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3349, 37, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3350, 38, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3351, 39, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3352, 40, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3353, 41, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3354, 42, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3355, 43, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3356, 44, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3357, 45, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3358, 46, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3359, 47, 7, NULL, NULL, 1);
INSERT INTO public.tablahorarios VALUES (3360, 48, 7, NULL, NULL, 1);


--
-- Data for Name: tarjeta_ventas; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: tiposarticulos; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: tiposiva; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.tiposiva VALUES (4, 'IVA SUPERREDUCIDO', 0.5);
INSERT INTO public.tiposiva VALUES (10, 'IVA RESTAURACION', 1.4);
INSERT INTO public.tiposiva VALUES (21, 'IVA GENERAL', 5.2);


--
-- Data for Name: tiposmovcaja; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.tiposmovcaja VALUES ('ZETA_MOV', 'Retirado al cierre#S');
INSERT INTO public.tiposmovcaja VALUES ('INICIACAJA', 'Inicio de caja#E');
INSERT INTO public.tiposmovcaja VALUES ('COMISION', 'Comision#S');
INSERT INTO public.tiposmovcaja VALUES ('PAGO_PROV', 'Pago a proveedor#S');
INSERT INTO public.tiposmovcaja VALUES ('CAMBIO', 'Cambio#E');


--
-- Data for Name: tiposplatos; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.tiposplatos VALUES ('1', 'Primeros', '8454143');
INSERT INTO public.tiposplatos VALUES ('2', 'Segundos', '8454016');
INSERT INTO public.tiposplatos VALUES ('3', 'Postres', '16744703');


--
-- Data for Name: ultimacompraproveedor; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: usuarios; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.usuarios VALUES ('1', 'ADMINISTRADORES');
INSERT INTO public.usuarios VALUES ('2', 'OPERADORES');
INSERT INTO public.usuarios VALUES ('3', 'OPERADORES');


--
-- Data for Name: ventas; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.ventas VALUES ('26', 6.1, '1', '0', '0', 0, 0, NULL, 'TA0000000000001', '0', '2026-12-29', 'CON', 'CON', 'CON', '12:10:00', NULL, 6.1, 0, 0, 0, 0, 1, '6', 0, '1', '0', '1', 0, 'A', 'T', 1, 0, '', '', '', '', '', '');
INSERT INTO public.ventas VALUES ('26', 8.5, '1', '0', '0', 0, 0, NULL, 'TA0000000000002', '0', '2026-12-29', 'TAR', 'CON', 'CON', '12:40:00', NULL, 8.5, 0, 0, 0, 0, 0, '7', 0, '2', '0', '1', 0, 'A', 'T', 1, 0, '', '', '', '', '', '');
INSERT INTO public.ventas VALUES ('26', 8.2, '1', '0', '0', 0, 0, NULL, 'TA0000000000003', '0', '2026-12-29', 'XXX', 'CON', 'TAR', '13:25:00', NULL, 8.2, 5, 3.2, 0, 0, 0, '8', 0, '3', '0', '1', 0, 'A', 'T', 1, 0, '', '', '', '', '', '');
INSERT INTO public.ventas VALUES ('26', 1.6, '1', '0', '0', 0, 0, NULL, 'TA0000000000004', '0', '2026-12-29', 'CON', 'CON', 'CON', '14:05:00', NULL, 1.6, 0, 0, 0, 0, 1, '9', 0, '4', '0', '1', 0, 'A', 'T', 1, 0, '', '', '', '', '', '');
INSERT INTO public.ventas VALUES ('26', -2.5, '1', '0', '0', 0, 0, '2026-12-29', 'TA0000000000005', 'TA0000000000001', '2026-12-29', 'CON', 'CON', 'CON', '15:00:00', '15:00:00', -2.5, 0, 0, 0, 0, 0, '9', 0, '5', '0', '1', 0, 'A', 'T', 1, 0, 'D', '', '', '', '', '');


--
-- Data for Name: ventassinzeta; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.ventassinzeta VALUES ('26', 2.8, '0', 'TA0000000000006', '2026-12-30', 'CON', '13:15:00', 2.8, 0, '6', 0, '6', '1', 'A', 'T', 0, '1', '0', '0', 0, 0, '0', 'CON', 'CON', 0, 0, NULL, NULL, 0, 0, 1, 0, '', '', '', '', '', '');
INSERT INTO public.ventassinzeta VALUES ('26', 8.8, '0', 'TA0000000000007', '2026-12-30', 'TAR', '13:50:00', 8.8, 0, '7', 0, '7', '1', 'A', 'T', 0, '1', '0', '0', 0, 0, '0', 'CON', 'CON', 0, 0, NULL, NULL, 0, 0, 0, 0, '', '', '', '', '', '');
INSERT INTO public.ventassinzeta VALUES ('26', 7.5, '0', 'TA0000000000008', '2026-12-30', 'XXX', '14:30:00', 7.5, 0, '8', 0, '8', '1', 'A', 'T', 0, '1', '0', '0', 0, 0, '0', 'CON', 'TAR', 3, 4.5, NULL, NULL, 0, 0, 0, 0, '', '', '', '', '', '');


--
-- Data for Name: zapper; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: zetas; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.zetas VALUES ('2026-12-29', '23:40:00', '1', '0', '0', 'TA0000000000001', 10.2, 21.9, '0', '0', 'TA0000000000005', 1, 0, 0, 10.2, 0, 10.2, '2026-12-29 09:00:00', 0, 0);


--
-- Data for Name: zonas; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Name: aperturacajon_codigo_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.aperturacajon_codigo_seq', 1, false);


--
-- Name: articuloidioma_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.articuloidioma_id_seq', 1, false);


--
-- Name: articulosproveedor_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.articulosproveedor_id_seq', 1, false);


--
-- Name: avisococina_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.avisococina_id_seq', 1, true);


--
-- Name: avisoweb_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.avisoweb_id_seq', 1, false);


--
-- Name: bonos_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.bonos_id_seq', 1, false);


--
-- Name: bote_codigo_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.bote_codigo_seq', 1, false);


--
-- Name: calificadoresidioma_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.calificadoresidioma_id_seq', 1, false);


--
-- Name: calificadorgrupo_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.calificadorgrupo_id_seq', 3, true);


--
-- Name: carta_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.carta_id_seq', 1, false);


--
-- Name: categoriatiendaonlineidioma_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.categoriatiendaonlineidioma_id_seq', 1, false);


--
-- Name: codigopostal_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.codigopostal_id_seq', 1, false);


--
-- Name: codigopostalventas_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.codigopostalventas_id_seq', 1, false);


--
-- Name: controlpresencia_nlinea_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.controlpresencia_nlinea_seq', 3, true);


--
-- Name: controlticketscajon_nlinea_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.controlticketscajon_nlinea_seq', 1, false);


--
-- Name: controlticketscajoncobrosmanuales_nlinea_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.controlticketscajoncobrosmanuales_nlinea_seq', 1, false);


--
-- Name: correccionesdocumento_codigo_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.correccionesdocumento_codigo_seq', 1, false);


--
-- Name: cuadrescaja_codigo_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.cuadrescaja_codigo_seq', 1, true);


--
-- Name: defadornos_nadorno_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.defadornos_nadorno_seq', 1, false);


--
-- Name: deftiglobal_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.deftiglobal_id_seq', 1, false);


--
-- Name: equiposred_codigo_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.equiposred_codigo_seq', 1, false);


--
-- Name: equiposredonline_codigo_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.equiposredonline_codigo_seq', 1, false);


--
-- Name: facturacabecera_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.facturacabecera_id_seq', 19, true);


--
-- Name: facturacuerpo_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.facturacuerpo_id_seq', 8, true);


--
-- Name: facturapie_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.facturapie_id_seq', 15, true);


--
-- Name: familiacarta_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.familiacarta_id_seq', 1, false);


--
-- Name: familiaidioma_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.familiaidioma_id_seq', 1, false);


--
-- Name: fcertificada_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.fcertificada_id_seq', 1, false);


--
-- Name: fcertificadaarchivopendiente_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.fcertificadaarchivopendiente_id_seq', 1, false);


--
-- Name: fcertificadacolabloqueo_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.fcertificadacolabloqueo_id_seq', 1, false);


--
-- Name: fcertificadaconcatena_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.fcertificadaconcatena_id_seq', 1, false);


--
-- Name: fcertificadadocumento_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.fcertificadadocumento_id_seq', 1, false);


--
-- Name: grupotablas_nlinea_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.grupotablas_nlinea_seq', 98, true);


--
-- Name: historicobonos_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.historicobonos_id_seq', 1, false);


--
-- Name: horariodes_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.horariodes_id_seq', 2, true);


--
-- Name: horarioreutiliza_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.horarioreutiliza_id_seq', 1, true);


--
-- Name: idioma_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.idioma_id_seq', 1, false);


--
-- Name: impresorasremotasdefecto_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.impresorasremotasdefecto_id_seq', 1, false);


--
-- Name: impresorasremotasperfiles_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.impresorasremotasperfiles_id_seq', 1, true);


--
-- Name: ivastotales_nlinea_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.ivastotales_nlinea_seq', 1, false);


--
-- Name: lineasentradamercancia_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.lineasentradamercancia_id_seq', 1, false);


--
-- Name: lineasescandallos_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.lineasescandallos_id_seq', 3, true);


--
-- Name: lineasmenus_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.lineasmenus_id_seq', 8, true);


--
-- Name: lineaspagosanticipados_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.lineaspagosanticipados_id_seq', 1, false);


--
-- Name: lotes_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.lotes_id_seq', 1, false);


--
-- Name: loteshistorico_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.loteshistorico_id_seq', 1, false);


--
-- Name: mesas_nlinea_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.mesas_nlinea_seq', 14, true);


--
-- Name: mesasborradas_nlinea_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.mesasborradas_nlinea_seq', 1, false);


--
-- Name: movcaja_codigo_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.movcaja_codigo_seq', 1, true);


--
-- Name: movimiento_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.movimiento_id_seq', 1, false);


--
-- Name: movpuntos_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.movpuntos_id_seq', 1, false);


--
-- Name: operacionespendientespago_nlinea_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.operacionespendientespago_nlinea_seq', 1, false);


--
-- Name: ordenesimpresion_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.ordenesimpresion_id_seq', 1, false);


--
-- Name: organismocertificacion_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.organismocertificacion_id_seq', 1, false);


--
-- Name: pedidoonline_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.pedidoonline_id_seq', 1, false);


--
-- Name: pincode_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.pincode_id_seq', 1, false);


--
-- Name: previsiondepagos_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.previsiondepagos_id_seq', 1, false);


--
-- Name: productosrapidos_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.productosrapidos_id_seq', 4, true);


--
-- Name: publicidad_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.publicidad_id_seq', 1, false);


--
-- Name: reservas_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.reservas_id_seq', 1, true);


--
-- Name: tablahorarios_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.tablahorarios_id_seq', 3360, true);


--
-- Name: tarjeta_ventas_nlinea_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.tarjeta_ventas_nlinea_seq', 1, false);


--
-- Name: ultimacompraproveedor_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.ultimacompraproveedor_id_seq', 1, false);


--
-- Name: zapper_miid_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.zapper_miid_seq', 1, false);


--
-- Name: almacenes almacenes_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.almacenes
    ADD CONSTRAINT almacenes_pkey PRIMARY KEY (codigo);


--
-- Name: aperturacajon aperturacajon_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.aperturacajon
    ADD CONSTRAINT aperturacajon_pkey PRIMARY KEY (codigo);


--
-- Name: articuloidioma articuloidioma_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.articuloidioma
    ADD CONSTRAINT articuloidioma_pkey PRIMARY KEY (id);


--
-- Name: articulosproveedor articulosproveedor_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.articulosproveedor
    ADD CONSTRAINT articulosproveedor_pkey PRIMARY KEY (id);


--
-- Name: avisococina avisococina_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.avisococina
    ADD CONSTRAINT avisococina_pkey PRIMARY KEY (id);


--
-- Name: avisoweb avisoweb_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.avisoweb
    ADD CONSTRAINT avisoweb_pkey PRIMARY KEY (id);


--
-- Name: bonos bonos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.bonos
    ADD CONSTRAINT bonos_pkey PRIMARY KEY (id);


--
-- Name: bote bote_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.bote
    ADD CONSTRAINT bote_pkey PRIMARY KEY (codigo);


--
-- Name: cajas cajas_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.cajas
    ADD CONSTRAINT cajas_pkey PRIMARY KEY (ncaja);


--
-- Name: calificadores calificadores_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.calificadores
    ADD CONSTRAINT calificadores_pkey PRIMARY KEY (codigo);


--
-- Name: calificadoresidioma calificadoresidioma_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.calificadoresidioma
    ADD CONSTRAINT calificadoresidioma_pkey PRIMARY KEY (id);


--
-- Name: calificadorgrupo calificadorgrupo_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.calificadorgrupo
    ADD CONSTRAINT calificadorgrupo_pkey PRIMARY KEY (id);


--
-- Name: carta carta_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.carta
    ADD CONSTRAINT carta_pkey PRIMARY KEY (id);


--
-- Name: categoriatiendaonlineidioma categoriatiendaonlineidioma_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.categoriatiendaonlineidioma
    ADD CONSTRAINT categoriatiendaonlineidioma_pkey PRIMARY KEY (id);


--
-- Name: claves claves_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.claves
    ADD CONSTRAINT claves_pkey PRIMARY KEY (codigo);


--
-- Name: clientes clientes_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.clientes
    ADD CONSTRAINT clientes_pkey PRIMARY KEY (codinterno);


--
-- Name: codigopostal codigopostal_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.codigopostal
    ADD CONSTRAINT codigopostal_pkey PRIMARY KEY (id);


--
-- Name: codigopostalventas codigopostalventas_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.codigopostalventas
    ADD CONSTRAINT codigopostalventas_pkey PRIMARY KEY (id);


--
-- Name: consolidacionoffline consolidacionoffline_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.consolidacionoffline
    ADD CONSTRAINT consolidacionoffline_pkey PRIMARY KEY (origen, tabla, clave);


--
-- Name: contadordocumentos contadordocumentos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.contadordocumentos
    ADD CONSTRAINT contadordocumentos_pkey PRIMARY KEY (codigo);


--
-- Name: controlpresencia controlpresencia_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.controlpresencia
    ADD CONSTRAINT controlpresencia_pkey PRIMARY KEY (nlinea);


--
-- Name: controlticketscajon controlticketscajon_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.controlticketscajon
    ADD CONSTRAINT controlticketscajon_pkey PRIMARY KEY (nlinea);


--
-- Name: controlticketscajoncobrosmanuales controlticketscajoncobrosmanuales_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.controlticketscajoncobrosmanuales
    ADD CONSTRAINT controlticketscajoncobrosmanuales_pkey PRIMARY KEY (nlinea);


--
-- Name: correccionesdocumento correccionesdocumento_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.correccionesdocumento
    ADD CONSTRAINT correccionesdocumento_pkey PRIMARY KEY (codigo);


--
-- Name: cuadrescaja cuadrescaja_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.cuadrescaja
    ADD CONSTRAINT cuadrescaja_pkey PRIMARY KEY (codigo);


--
-- Name: defadornos defadornos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.defadornos
    ADD CONSTRAINT defadornos_pkey PRIMARY KEY (nadorno);


--
-- Name: defmesas defmesas_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.defmesas
    ADD CONSTRAINT defmesas_pkey PRIMARY KEY (nmesa);


--
-- Name: deftiglobal deftiglobal_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.deftiglobal
    ADD CONSTRAINT deftiglobal_pkey PRIMARY KEY (id);


--
-- Name: dimensionfactura dimensionfactura_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.dimensionfactura
    ADD CONSTRAINT dimensionfactura_pkey PRIMARY KEY (nfactura);


--
-- Name: documentosofflineapartados documentosofflineapartados_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.documentosofflineapartados
    ADD CONSTRAINT documentosofflineapartados_pkey PRIMARY KEY (origen, documento);


--
-- Name: entradamercancia entradamercancia_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.entradamercancia
    ADD CONSTRAINT entradamercancia_pkey PRIMARY KEY (numeroentrada);


--
-- Name: equiposred equiposred_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.equiposred
    ADD CONSTRAINT equiposred_pkey PRIMARY KEY (codigo);


--
-- Name: equiposredonline equiposredonline_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.equiposredonline
    ADD CONSTRAINT equiposredonline_pkey PRIMARY KEY (codigo);


--
-- Name: escandallos escandallos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.escandallos
    ADD CONSTRAINT escandallos_pkey PRIMARY KEY (codigo);


--
-- Name: factoresconversion factoresconversion_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.factoresconversion
    ADD CONSTRAINT factoresconversion_pkey PRIMARY KEY (codfactor);


--
-- Name: facturacabecera facturacabecera_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.facturacabecera
    ADD CONSTRAINT facturacabecera_pkey PRIMARY KEY (id);


--
-- Name: facturacuerpo facturacuerpo_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.facturacuerpo
    ADD CONSTRAINT facturacuerpo_pkey PRIMARY KEY (id);


--
-- Name: facturapie facturapie_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.facturapie
    ADD CONSTRAINT facturapie_pkey PRIMARY KEY (id);


--
-- Name: familiacaja familiacaja_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.familiacaja
    ADD CONSTRAINT familiacaja_pkey PRIMARY KEY (ncaja, codigo);


--
-- Name: familiacarta familiacarta_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.familiacarta
    ADD CONSTRAINT familiacarta_pkey PRIMARY KEY (id);


--
-- Name: familiaidioma familiaidioma_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.familiaidioma
    ADD CONSTRAINT familiaidioma_pkey PRIMARY KEY (id);


--
-- Name: fcertificada fcertificada_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fcertificada
    ADD CONSTRAINT fcertificada_pkey PRIMARY KEY (id);


--
-- Name: fcertificadaarchivopendiente fcertificadaarchivopendiente_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fcertificadaarchivopendiente
    ADD CONSTRAINT fcertificadaarchivopendiente_pkey PRIMARY KEY (id);


--
-- Name: fcertificadabloqueo fcertificadabloqueo_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fcertificadabloqueo
    ADD CONSTRAINT fcertificadabloqueo_pkey PRIMARY KEY (serie);


--
-- Name: fcertificadacolabloqueo fcertificadacolabloqueo_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fcertificadacolabloqueo
    ADD CONSTRAINT fcertificadacolabloqueo_pkey PRIMARY KEY (id);


--
-- Name: fcertificadaconcatena fcertificadaconcatena_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fcertificadaconcatena
    ADD CONSTRAINT fcertificadaconcatena_pkey PRIMARY KEY (id);


--
-- Name: fcertificadadocumento fcertificadadocumento_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fcertificadadocumento
    ADD CONSTRAINT fcertificadadocumento_pkey PRIMARY KEY (id);


--
-- Name: festivos festivos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.festivos
    ADD CONSTRAINT festivos_pkey PRIMARY KEY (fecha);


--
-- Name: formaspago formaspago_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.formaspago
    ADD CONSTRAINT formaspago_pkey PRIMARY KEY (codigo);


--
-- Name: grupos grupos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.grupos
    ADD CONSTRAINT grupos_pkey PRIMARY KEY (descripcion);


--
-- Name: grupotablas grupotablas_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.grupotablas
    ADD CONSTRAINT grupotablas_pkey PRIMARY KEY (nlinea);


--
-- Name: historicobonos historicobonos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.historicobonos
    ADD CONSTRAINT historicobonos_pkey PRIMARY KEY (id);


--
-- Name: horariodes horariodes_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.horariodes
    ADD CONSTRAINT horariodes_pkey PRIMARY KEY (id);


--
-- Name: horarioreutiliza horarioreutiliza_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.horarioreutiliza
    ADD CONSTRAINT horarioreutiliza_pkey PRIMARY KEY (id);


--
-- Name: identidadbaseoffline identidadbaseoffline_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.identidadbaseoffline
    ADD CONSTRAINT identidadbaseoffline_pkey PRIMARY KEY (id);


--
-- Name: idioma idioma_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.idioma
    ADD CONSTRAINT idioma_pkey PRIMARY KEY (id);


--
-- Name: importetexto importetexto_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.importetexto
    ADD CONSTRAINT importetexto_pkey PRIMARY KEY (documento);


--
-- Name: impresorasremotasdefecto impresorasremotasdefecto_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.impresorasremotasdefecto
    ADD CONSTRAINT impresorasremotasdefecto_pkey PRIMARY KEY (id);


--
-- Name: impresorasremotasperfiles impresorasremotasperfiles_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.impresorasremotasperfiles
    ADD CONSTRAINT impresorasremotasperfiles_pkey PRIMARY KEY (id);


--
-- Name: ivastotales ivastotales_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.ivastotales
    ADD CONSTRAINT ivastotales_pkey PRIMARY KEY (nlinea);


--
-- Name: lineasentradamercancia lineasentradamercancia_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.lineasentradamercancia
    ADD CONSTRAINT lineasentradamercancia_pkey PRIMARY KEY (id);


--
-- Name: lineasescandallos lineasescandallos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.lineasescandallos
    ADD CONSTRAINT lineasescandallos_pkey PRIMARY KEY (id);


--
-- Name: lineasmenus lineasmenus_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.lineasmenus
    ADD CONSTRAINT lineasmenus_pkey PRIMARY KEY (id);


--
-- Name: lineasmesatraidas lineasmesatraidas_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.lineasmesatraidas
    ADD CONSTRAINT lineasmesatraidas_pkey PRIMARY KEY (nlineaoffline);


--
-- Name: lineaspagosanticipados lineaspagosanticipados_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.lineaspagosanticipados
    ADD CONSTRAINT lineaspagosanticipados_pkey PRIMARY KEY (id);


--
-- Name: lotes lotes_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.lotes
    ADD CONSTRAINT lotes_pkey PRIMARY KEY (id);


--
-- Name: loteshistorico loteshistorico_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.loteshistorico
    ADD CONSTRAINT loteshistorico_pkey PRIMARY KEY (id);


--
-- Name: lugaresservicios lugaresservicios_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.lugaresservicios
    ADD CONSTRAINT lugaresservicios_pkey PRIMARY KEY (codigo);


--
-- Name: maestroarticulos maestroarticulos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.maestroarticulos
    ADD CONSTRAINT maestroarticulos_pkey PRIMARY KEY (codigo);


--
-- Name: maestrofamilia maestrofamilia_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.maestrofamilia
    ADD CONSTRAINT maestrofamilia_pkey PRIMARY KEY (codigo);


--
-- Name: menus menus_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.menus
    ADD CONSTRAINT menus_pkey PRIMARY KEY (codigo);


--
-- Name: mesas mesas_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.mesas
    ADD CONSTRAINT mesas_pkey PRIMARY KEY (nlinea);


--
-- Name: mesasborradas mesasborradas_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.mesasborradas
    ADD CONSTRAINT mesasborradas_pkey PRIMARY KEY (nlinea);


--
-- Name: modificadoresimpresion modificadoresimpresion_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.modificadoresimpresion
    ADD CONSTRAINT modificadoresimpresion_pkey PRIMARY KEY (codigo);


--
-- Name: movcaja movcaja_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.movcaja
    ADD CONSTRAINT movcaja_pkey PRIMARY KEY (codigo);


--
-- Name: movimiento movimiento_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.movimiento
    ADD CONSTRAINT movimiento_pkey PRIMARY KEY (id);


--
-- Name: movpuntos movpuntos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.movpuntos
    ADD CONSTRAINT movpuntos_pkey PRIMARY KEY (id);


--
-- Name: ofertas ofertas_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.ofertas
    ADD CONSTRAINT ofertas_pkey PRIMARY KEY (norden);


--
-- Name: operacionespendientespago operacionespendientespago_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.operacionespendientespago
    ADD CONSTRAINT operacionespendientespago_pkey PRIMARY KEY (nlinea);


--
-- Name: operadores operadores_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.operadores
    ADD CONSTRAINT operadores_pkey PRIMARY KEY (codigo);


--
-- Name: operadoresborrados operadoresborrados_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.operadoresborrados
    ADD CONSTRAINT operadoresborrados_pkey PRIMARY KEY (codigo);


--
-- Name: ordenesimpresion ordenesimpresion_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.ordenesimpresion
    ADD CONSTRAINT ordenesimpresion_pkey PRIMARY KEY (id);


--
-- Name: organismocertificacion organismocertificacion_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.organismocertificacion
    ADD CONSTRAINT organismocertificacion_pkey PRIMARY KEY (id);


--
-- Name: parametros parametros_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.parametros
    ADD CONSTRAINT parametros_pkey PRIMARY KEY (codigo);


--
-- Name: pedidoonline pedidoonline_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pedidoonline
    ADD CONSTRAINT pedidoonline_pkey PRIMARY KEY (id);


--
-- Name: pedidos pedidos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pedidos
    ADD CONSTRAINT pedidos_pkey PRIMARY KEY (npedido);


--
-- Name: pincode pincode_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pincode
    ADD CONSTRAINT pincode_pkey PRIMARY KEY (id);


--
-- Name: presupuesto presupuesto_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.presupuesto
    ADD CONSTRAINT presupuesto_pkey PRIMARY KEY (npre);


--
-- Name: previsiondepagos previsiondepagos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.previsiondepagos
    ADD CONSTRAINT previsiondepagos_pkey PRIMARY KEY (id);


--
-- Name: productosrapidos productosrapidos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.productosrapidos
    ADD CONSTRAINT productosrapidos_pkey PRIMARY KEY (id);


--
-- Name: proveedores proveedores_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.proveedores
    ADD CONSTRAINT proveedores_pkey PRIMARY KEY (cif);


--
-- Name: publicidad publicidad_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.publicidad
    ADD CONSTRAINT publicidad_pkey PRIMARY KEY (id);


--
-- Name: rapidoshorario rapidoshorario_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.rapidoshorario
    ADD CONSTRAINT rapidoshorario_pkey PRIMARY KEY (codigo);


--
-- Name: reservas reservas_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.reservas
    ADD CONSTRAINT reservas_pkey PRIMARY KEY (id);


--
-- Name: reservasanulacion reservasanulacion_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.reservasanulacion
    ADD CONSTRAINT reservasanulacion_pkey PRIMARY KEY (documento);


--
-- Name: tablahorarios tablahorarios_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tablahorarios
    ADD CONSTRAINT tablahorarios_pkey PRIMARY KEY (id);


--
-- Name: tarjeta_ventas tarjeta_ventas_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tarjeta_ventas
    ADD CONSTRAINT tarjeta_ventas_pkey PRIMARY KEY (nlinea);


--
-- Name: tiposarticulos tiposarticulos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tiposarticulos
    ADD CONSTRAINT tiposarticulos_pkey PRIMARY KEY (tipoarticulo);


--
-- Name: tiposiva tiposiva_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tiposiva
    ADD CONSTRAINT tiposiva_pkey PRIMARY KEY (codigoiva);


--
-- Name: tiposmovcaja tiposmovcaja_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tiposmovcaja
    ADD CONSTRAINT tiposmovcaja_pkey PRIMARY KEY (codigo);


--
-- Name: tiposplatos tiposplatos_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tiposplatos
    ADD CONSTRAINT tiposplatos_pkey PRIMARY KEY (codigo);


--
-- Name: ultimacompraproveedor ultimacompraproveedor_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.ultimacompraproveedor
    ADD CONSTRAINT ultimacompraproveedor_pkey PRIMARY KEY (id);


--
-- Name: ventassinzeta ventassinzeta_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.ventassinzeta
    ADD CONSTRAINT ventassinzeta_pkey PRIMARY KEY (documento);


--
-- Name: zapper zapper_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.zapper
    ADD CONSTRAINT zapper_pkey PRIMARY KEY (miid);


--
-- Name: zonas zonas_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.zonas
    ADD CONSTRAINT zonas_pkey PRIMARY KEY (codigozona);


--
-- Name: ix_almacenproductos_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_almacenproductos_producto ON public.almacenproductos USING btree (codigoproducto, codigoalmacen);


--
-- Name: ix_anulaciones_z_caja; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_anulaciones_z_caja ON public.anulaciones USING btree (z, caja);


--
-- Name: ix_aparcados_aparcado; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_aparcados_aparcado ON public.aparcados USING btree (aparcado);


--
-- Name: ix_aperturacajon_caja; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_aperturacajon_caja ON public.aperturacajon USING btree (caja, z);


--
-- Name: ix_articulos_codigos_articulo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_articulos_codigos_articulo ON public.articulos_codigos USING btree (articulo);


--
-- Name: ix_articulos_codigos_codigo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_articulos_codigos_codigo ON public.articulos_codigos USING btree (codigo_normalizado, articulo);


--
-- Name: ix_avisococina_pedido; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_avisococina_pedido ON public.avisococina USING btree (numeropedido, codigo);


--
-- Name: ix_bonos_tarjeta; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_bonos_tarjeta ON public.bonos USING btree (codigotarjeta);


--
-- Name: ix_bote_caja; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_bote_caja ON public.bote USING btree (ncaja, z);


--
-- Name: ix_cobros_caja; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_cobros_caja ON public.cobros USING btree (ncaja, z);


--
-- Name: ix_cobros_documento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_cobros_documento ON public.cobros USING btree (ndocumento);


--
-- Name: ix_controlcobrosmanuales_doc; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_controlcobrosmanuales_doc ON public.controlticketscajoncobrosmanuales USING btree (doc);


--
-- Name: ix_controlpresencia_operador; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_controlpresencia_operador ON public.controlpresencia USING btree (operador, nlinea);


--
-- Name: ix_correccionesdocumento_documento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_correccionesdocumento_documento ON public.correccionesdocumento USING btree (documento);


--
-- Name: ix_cuadrescaja_caja; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_cuadrescaja_caja ON public.cuadrescaja USING btree (ncaja, z);


--
-- Name: ix_defadornos_lugar; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_defadornos_lugar ON public.defadornos USING btree (lugar);


--
-- Name: ix_defmesas_lugar; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_defmesas_lugar ON public.defmesas USING btree (lugar);


--
-- Name: ix_equiposred_nombre; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_equiposred_nombre ON public.equiposred USING btree (nombreequipo);


--
-- Name: ix_equiposredonline_nombre; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_equiposredonline_nombre ON public.equiposredonline USING btree (nombreequipo);


--
-- Name: ix_extras_grupo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_extras_grupo ON public.extras USING btree (codextras, codarticulo);


--
-- Name: ix_facturacabecera_nfactura; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_facturacabecera_nfactura ON public.facturacabecera USING btree (nfactura);


--
-- Name: ix_facturacuerpo_nfactura; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_facturacuerpo_nfactura ON public.facturacuerpo USING btree (nfactura);


--
-- Name: ix_facturapie_nfactura; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_facturapie_nfactura ON public.facturapie USING btree (nfactura);


--
-- Name: ix_fcertificadaarchivopendiente_caja; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fcertificadaarchivopendiente_caja ON public.fcertificadaarchivopendiente USING btree (caja, id);


--
-- Name: ix_fcertificadacolabloqueo_serie; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fcertificadacolabloqueo_serie ON public.fcertificadacolabloqueo USING btree (serie, id);


--
-- Name: ix_fcertificadaconcatena_documento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fcertificadaconcatena_documento ON public.fcertificadaconcatena USING btree (documento);


--
-- Name: ix_fcertificadaconcatena_serie; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fcertificadaconcatena_serie ON public.fcertificadaconcatena USING btree (serie, id);


--
-- Name: ix_fcertificadadocumento_doc; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fcertificadadocumento_doc ON public.fcertificadadocumento USING btree (doc);


--
-- Name: ix_grupotablas_grupo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_grupotablas_grupo ON public.grupotablas USING btree (idgrupo);


--
-- Name: ix_lineasentrada_entrada; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_lineasentrada_entrada ON public.lineasentradamercancia USING btree (numeroentrada, linea);


--
-- Name: ix_lineasentrada_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_lineasentrada_producto ON public.lineasentradamercancia USING btree (codigoproducto);


--
-- Name: ix_lineasescandallos_componente; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_lineasescandallos_componente ON public.lineasescandallos USING btree (codigo);


--
-- Name: ix_lineasescandallos_escandallo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_lineasescandallos_escandallo ON public.lineasescandallos USING btree (codigoescandallo);


--
-- Name: ix_lineasmenus_menu; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_lineasmenus_menu ON public.lineasmenus USING btree (codigomenu);


--
-- Name: ix_lineaspresupuesto_npre; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_lineaspresupuesto_npre ON public.lineaspresupuesto USING btree (npre, linea);


--
-- Name: ix_lineasventas_articulo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_lineasventas_articulo ON public.lineasventas USING btree (codigoarticulo);


--
-- Name: ix_lineasventas_documento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_lineasventas_documento ON public.lineasventas USING btree (documento);


--
-- Name: ix_lineasventassinzeta_articulo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_lineasventassinzeta_articulo ON public.lineasventassinzeta USING btree (codigoarticulo);


--
-- Name: ix_lineasventassinzeta_documento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_lineasventassinzeta_documento ON public.lineasventassinzeta USING btree (documento);


--
-- Name: ix_lineaszonas_zona; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_lineaszonas_zona ON public.lineaszonas USING btree (codigozona);


--
-- Name: ix_maestroarticulos_barras; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_maestroarticulos_barras ON public.maestroarticulos USING btree (codigobarras);


--
-- Name: ix_maestroarticulos_barras2; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_maestroarticulos_barras2 ON public.maestroarticulos USING btree (codigobarras2);


--
-- Name: ix_maestroarticulos_barras3; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_maestroarticulos_barras3 ON public.maestroarticulos USING btree (codigobarras3);


--
-- Name: ix_maestroarticulos_barras4; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_maestroarticulos_barras4 ON public.maestroarticulos USING btree (codigobarras4);


--
-- Name: ix_maestroarticulos_barras5; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_maestroarticulos_barras5 ON public.maestroarticulos USING btree (codigobarras5);


--
-- Name: ix_maestroarticulos_barras6; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_maestroarticulos_barras6 ON public.maestroarticulos USING btree (codigobarras6);


--
-- Name: ix_maestroarticulos_codigo_numero; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_maestroarticulos_codigo_numero ON public.maestroarticulos USING btree (ltrim((codigo)::text, '0'::text));


--
-- Name: ix_maestroarticulos_familia; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_maestroarticulos_familia ON public.maestroarticulos USING btree (codigofamilia);


--
-- Name: ix_mesas_nmesa; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_mesas_nmesa ON public.mesas USING btree (nmesa);


--
-- Name: ix_movcaja_caja; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_movcaja_caja ON public.movcaja USING btree (ncaja, z);


--
-- Name: ix_movimiento_documento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_movimiento_documento ON public.movimiento USING btree (numerodocumento);


--
-- Name: ix_ordenesimpresion_mesa; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_ordenesimpresion_mesa ON public.ordenesimpresion USING btree (nmesa);


--
-- Name: ix_pagos_anticipados_factura; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pagos_anticipados_factura ON public.lineaspagosanticipados USING btree (factura);


--
-- Name: ix_pedidoonline_idexterno; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pedidoonline_idexterno ON public.pedidoonline USING btree (idexterno);


--
-- Name: ix_pendientes_pago_mesa; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pendientes_pago_mesa ON public.operacionespendientespago USING btree (mesa);


--
-- Name: ix_presupuesto_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_presupuesto_fecha ON public.presupuesto USING btree (fecha);


--
-- Name: ix_prevision_documento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_prevision_documento ON public.previsiondepagos USING btree (nalbaran, esingreso);


--
-- Name: ix_productosrapidos_codigo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_productosrapidos_codigo ON public.productosrapidos USING btree (codigo);


--
-- Name: ix_reservas_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_reservas_fecha ON public.reservas USING btree (fecha);


--
-- Name: ix_tarjeta_ventas_doc; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_tarjeta_ventas_doc ON public.tarjeta_ventas USING btree (doc);


--
-- Name: ix_ultimacompra_cif; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_ultimacompra_cif ON public.ultimacompraproveedor USING btree (cif, linea);


--
-- Name: ix_ventas_caja; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_ventas_caja ON public.ventas USING btree (caja, z);


--
-- Name: ix_ventas_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_ventas_fecha ON public.ventas USING btree (fecha);


--
-- Name: ix_ventassinzeta_caja; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_ventassinzeta_caja ON public.ventassinzeta USING btree (caja, z);


--
-- Name: ux_entradamercancia_documento; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_entradamercancia_documento ON public.entradamercancia USING btree (codproveedor, nfactura, esfactura);


--
-- Name: ux_estadosesion_caja; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_estadosesion_caja ON public.estadosesion USING btree (ncaja);


--
-- Name: ux_ventas_documento; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_ventas_documento ON public.ventas USING btree (documento, z);


--
-- Name: ux_zetas_caja_z; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_zetas_caja_z ON public.zetas USING btree (ncaja, z);


--
-- Name: maestroarticulos articulos_codigos_guarda; Type: TRIGGER; Schema: public; Owner: -
--

CREATE TRIGGER articulos_codigos_guarda AFTER INSERT OR DELETE OR UPDATE OF codigo, codigobarras, codigobarras2, codigobarras3, codigobarras4, codigobarras5, codigobarras6 ON public.maestroarticulos FOR EACH ROW EXECUTE FUNCTION public.articulos_codigos_guarda();


--
-- PostgreSQL database dump complete
--


